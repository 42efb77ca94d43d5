#include <QtTest>

#include "ui/mount_table.h"

using quendral::ui::choosedrives;
using quendral::ui::driveholding;

class MountTableTest : public QObject {
    Q_OBJECT

  private slots:
    void choice_data() {
        QTest::addColumn<QString>("mounts");
        QTest::addColumn<QStringList>("drives");
        const QString root = "/dev/sda2 / ext4 rw,relatime 0 0\n";
        QTest::newRow("root alone") << root << QStringList{"/"};
        QTest::newRow("pseudo and system mounts")
            << root +
                   "proc /proc proc rw 0 0\nsysfs /sys sysfs rw 0 0\ntmpfs /run tmpfs rw 0 0\n"
                   "/dev/sda1 /boot/efi vfat rw 0 0\n/dev/sda3 /var ext4 rw 0 0\n"
                   "tmpfs /run/user/1000 tmpfs rw 0 0\n"
            << QStringList{"/"};
        QTest::newRow("home on its own file system") << root + "/dev/sda4 /home ext4 rw 0 0\n"
                                                     << QStringList{"/", "/home"};
        QTest::newRow("home on a subvolume of the root's device")
            << "/dev/sda2 / btrfs rw,subvol=/@ 0 0\n/dev/sda2 /home btrfs rw,subvol=/@home 0 0\n"
            << QStringList{"/", "/home"};
        QTest::newRow("removable and user mounts, sorted")
            << root +
                   "/dev/sdc1 /run/media/ann/CARD vfat rw 0 0\n"
                   "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
                   "/dev/sdd1 /mnt/maps ext4 rw 0 0\n"
                   "server:/share /home/ann/share nfs4 rw 0 0\n"
            << QStringList{"/", "/home/ann/share", "/media/ann/USB STICK", "/mnt/maps",
                           "/run/media/ann/CARD"};
        QTest::newRow("snaps and other images")
            << root +
                   "/dev/loop0 /snap/core22/1380 squashfs ro 0 0\n"
                   "/dev/loop1 /media/ann/disk squashfs ro 0 0\n"
                   "squashfuse /mnt/app fuse.squashfuse ro 0 0\n"
            << QStringList{"/"};
        QTest::newRow("bind mounts of a listed file system")
            << root +
                   "/dev/sdb1 /media/ann/USB vfat rw 0 0\n"
                   "/dev/sdb1 /mnt/usb vfat rw 0 0\n"
                   "/dev/sda2 /mnt/rootbind ext4 rw 0 0\n"
            << QStringList{"/", "/media/ann/USB"};
        QTest::newRow("hidden, bare and repeated mount points")
            << root +
                   "gvfsd-fuse /home/ann/.gvfs fuse.gvfsd-fuse rw 0 0\n"
                   "/dev/sdb1 /media vfat rw 0 0\n"
                   "/dev/sdc1 /media/ann/A vfat rw 0 0\n/dev/sdd1 /media/ann/A vfat rw 0 0\n"
                   "garbage\n"
            << QStringList{"/", "/media/ann/A"};
    }
    void choice() {
        QFETCH(QString, mounts);
        QFETCH(QStringList, drives);
        QCOMPARE(choosedrives(mounts, "/home/ann"), drives);
    }

    void holding_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("drive");
        QTest::newRow("root") << "/"
                              << "/";
        QTest::newRow("plain folder") << "/usr/share"
                                      << "/";
        QTest::newRow("drive itself") << "/media/ann/USB"
                                      << "/media/ann/USB";
        QTest::newRow("inside a drive") << "/media/ann/USB/maps"
                                        << "/media/ann/USB";
        QTest::newRow("a longer name is no drive") << "/media/ann/USB2"
                                                   << "/";
        QTest::newRow("nested drive") << "/home/ann/share/x"
                                      << "/home/ann/share";
    }
    void holding() {
        QFETCH(QString, folder);
        QFETCH(QString, drive);
        const QStringList drives{"/", "/home", "/home/ann/share", "/media/ann/USB"};
        QCOMPARE(driveholding(drives, folder), drive);
        QCOMPARE(driveholding({"/media/ann/USB/"}, "/usr"), QString());
    }
};

QTEST_MAIN(MountTableTest)
#include "mount_table_test.moc"
