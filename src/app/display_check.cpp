/*
 * Swaps in its own Qt message handler while a DisplayCheck lives: fatal messages end the program
 * with one line, and the others are held and then replayed through Qt, in order, when it is
 * destroyed.
 */
#include "app/display_check.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace quendral::app {
namespace {

// A message with its context; the context's strings point at string literals.
struct Held {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler previous = nullptr;
// Kept in globals, because a Qt message handler is a plain function with no object to reach.
std::vector<Held>* held = nullptr;

void watch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", kNoDisplay);
        // _Exit ends the process at once without running destructors or exit handlers, so Qt never
        // reaches its abort.
        std::_Exit(1);
    }
    held->push_back({type, context.file, context.line, context.function, context.category, text});
}

}  // namespace

DisplayCheck::DisplayCheck() {
    held = new std::vector<Held>;
    previous = qInstallMessageHandler(watch);
}

DisplayCheck::~DisplayCheck() {
    // The earlier handler is put back first, so the replayed messages reach it.
    qInstallMessageHandler(previous);
    for (const Held& message : *held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}

}  // namespace quendral::app
