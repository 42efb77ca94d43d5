#include "cli/preview_loader.h"

#include <QCoreApplication>
#include <QLibrary>

#include "cli/preview_entry.h"

namespace quendral::cli {
namespace {

// Beside the program in a build, under ../lib/quendral once installed.
WritePreview findentry(QString& why) {
    const QString home = QCoreApplication::applicationDirPath();
    for (const QString& folder : {home, home + QStringLiteral("/" QUENDRAL_MODULE_DIR)}) {
        QLibrary module(folder + QLatin1Char('/') + QLatin1String(kPreviewModule));
        if (auto entry = reinterpret_cast<WritePreview>(module.resolve(kPreviewEntry))) {
            return entry;  // a QLibrary going out of scope leaves its module loaded
        }
        why = module.errorString();
    }
    return nullptr;
}

}  // namespace

Expected<void, std::string> loadandwritepreview(const std::string& mappath,
                                                const std::string& pngpath) {
    QString why;
    const WritePreview entry = findentry(why);  // loaded once; later calls find it loaded
    if (entry == nullptr) {
        return Unexpected{"Could not write " + pngpath + ": the preview module is missing (" +
                          why.toStdString() + ")."};
    }
    std::string error;
    if (!entry(mappath, pngpath, error)) return Unexpected{error};
    return {};
}

}  // namespace quendral::cli
