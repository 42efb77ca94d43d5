#include "cli/template_command.h"

#include <QFile>
#include <QSaveFile>

#include "cli/arguments.h"
#include "palette/template_picture.h"
#include "platform/files.h"

namespace quendral::cli {

int writetemplate(const std::string& sizetext, const std::string& path, bool force,
                  std::ostream& out, std::ostream& errors) {
    const auto size = palette::parsesize(sizetext);
    if (!size) {
        errors << "quendral-convert: --template: " << size.error() << ".\n";
        return kUsageError;
    }
    if (!endswithbmp(path)) {
        errors << "quendral-convert: --template: " << path << " does not end in .bmp.\n";
        return kUsageError;
    }
    auto existing = platform::filelength(path);
    if (existing && *existing != 0 && !force) {
        errors << path << ": already exists; not replaced (use --force to replace it).\n";
        return kSomeFailed;
    }
    const std::string bytes = palette::templatepicture(*size);
    QSaveFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        errors << path << ": Could not write " << path << ": "
               << file.errorString().toLocal8Bit().toStdString() << ".\n";
        return kSomeFailed;
    }
    out << path << ": a " << size->width << " x " << size->height
        << " template, all ocean; paint it with the colours of its palette.\n";
    return kAllConverted;
}

}  // namespace quendral::cli
