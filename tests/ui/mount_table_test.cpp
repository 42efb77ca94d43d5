/*
 * Tests the mount-table helpers. chooseDrives reads mount-table text, one mount per line as
 * device, mount point, type, options and two numbers, and with the user's home folder returns the
 * drives to offer. driveHolding picks the drive that holds a given folder. Each case pairs its
 * input with the exact list or drive expected.
 */
#include "ui/mount_table.h"

#include <gtest/gtest.h>

using quendral::ui::chooseDrives;
using quendral::ui::driveHolding;
using Names = std::vector<std::string>;

namespace {

// The root's line, which most cases start from; every case expects "/" first.
const std::string kRoot = "/dev/sda2 / ext4 rw,relatime 0 0\n";

struct Choice {
    const char* name;
    std::string mounts;
    Names drives;
};

}  // namespace

TEST(MountTable, OffersTheRootAndTheUsersFileSystems) {
    // Across the cases: pseudo, system and image file systems are left out; a device mounted again
    // is offered once unless the subvolume differs; the escape \040 becomes a space; hidden or
    // bare mount points, repeated mount points and malformed lines are dropped; the rest follow
    // "/" in sorted order.
    const Choice choices[] = {
        {"root alone", kRoot, {"/"}},
        {"pseudo and system mounts",
         kRoot + "proc /proc proc rw 0 0\nsysfs /sys sysfs rw 0 0\ntmpfs /run tmpfs rw 0 0\n"
                 "/dev/sda1 /boot/efi vfat rw 0 0\n/dev/sda3 /var ext4 rw 0 0\n"
                 "tmpfs /run/user/1000 tmpfs rw 0 0\n",
         {"/"}},
        {"home on its own file system", kRoot + "/dev/sda4 /home ext4 rw 0 0\n", {"/", "/home"}},
        {"home on a subvolume of the root's device",
         "/dev/sda2 / btrfs rw,subvol=/@ 0 0\n/dev/sda2 /home btrfs rw,subvol=/@home 0 0\n",
         {"/", "/home"}},
        {"removable and user mounts, sorted",
         kRoot + "/dev/sdc1 /run/media/ann/CARD vfat rw 0 0\n"
                 "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
                 "/dev/sdd1 /mnt/maps ext4 rw 0 0\n"
                 "server:/share /home/ann/share nfs4 rw 0 0\n",
         {"/", "/home/ann/share", "/media/ann/USB STICK", "/mnt/maps", "/run/media/ann/CARD"}},
        {"snaps and other images",
         kRoot + "/dev/loop0 /snap/core22/1380 squashfs ro 0 0\n"
                 "/dev/loop1 /media/ann/disk squashfs ro 0 0\n"
                 "squashfuse /mnt/app fuse.squashfuse ro 0 0\n",
         {"/"}},
        {"bind mounts of a listed file system",
         kRoot + "/dev/sdb1 /media/ann/USB vfat rw 0 0\n"
                 "/dev/sdb1 /mnt/usb vfat rw 0 0\n"
                 "/dev/sda2 /mnt/rootbind ext4 rw 0 0\n",
         {"/", "/media/ann/USB"}},
        {"hidden, bare and repeated mount points",
         kRoot + "gvfsd-fuse /home/ann/.gvfs fuse.gvfsd-fuse rw 0 0\n"
                 "/dev/sdb1 /media vfat rw 0 0\n"
                 "/dev/sdc1 /media/ann/A vfat rw 0 0\n/dev/sdd1 /media/ann/A vfat rw 0 0\n"
                 "garbage\n",
         {"/", "/media/ann/A"}},
    };
    // The case name is streamed after a failure so the report says which case broke.
    for (const Choice& choice : choices)
        EXPECT_EQ(chooseDrives(choice.mounts, "/home/ann"), choice.drives) << choice.name;
}

TEST(MountTable, TheLongestDriveHoldsAFolder) {
    // "/media/ann/USB2" begins with "/media/ann/USB" yet falls to "/": a drive holds only itself
    // and paths that go on past a separator. The longest drive that holds the folder wins, so
    // "/home/ann/share/x" goes to "/home/ann/share" rather than "/home".
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},
        {"/usr/share", "/"},
        {"/media/ann/USB", "/media/ann/USB"},
        {"/media/ann/USB/maps", "/media/ann/USB"},
        {"/media/ann/USB2", "/"},  // a longer name is no drive
        {"/home/ann/share/x", "/home/ann/share"},
    };
    const Names drives{"/", "/home", "/home/ann/share", "/media/ann/USB"};
    for (const auto& [folder, drive] : cases)
        EXPECT_EQ(driveHolding(drives, folder), drive) << folder;
    // With no drive holding the folder the answer is an empty string.
    EXPECT_EQ(driveHolding({"/media/ann/USB/"}, "/usr"), "");
}

TEST(MountTable, AWindowsDriveRootHoldsItsFolders) {
    const Names drives{"C:\\", "D:\\", "Z:\\"};
    // Windows roots already end in a separator, so "Z:\\" holds "Z:\\tmp\\pictures" as it stands.
    EXPECT_EQ(driveHolding(drives, "Z:\\tmp\\pictures"), "Z:\\");
    EXPECT_EQ(driveHolding(drives, "D:\\"), "D:\\");
    // A drive letter that is not listed gives an empty string.
    EXPECT_EQ(driveHolding(drives, "E:\\maps"), "");
}
