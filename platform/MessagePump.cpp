/*
 * Keeps one process-wide pump, made on first use. ProcessMessages runs it when one is set, and
 * otherwise processes Qt events only if an application object exists.
 */
#include "platform/MessagePump.h"

#include <QCoreApplication>
#include <utility>

namespace {

TMessagePump& InstalledPump() {
    static TMessagePump pump;
    return pump;
}

} // namespace

void ProcessMessages() {
    if (const TMessagePump& pump = InstalledPump()) {
        pump();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

TMessagePump SetMessagePump(TMessagePump pump) {
    return std::exchange(InstalledPump(), std::move(pump));
}
