/*
 * Stores an exception's message and caches its UTF-8 form for what(); SetMessage clears that cache
 * so the next what() re-encodes.
 */
#include "platform/Exceptions.h"

#include <utility>

Exception::Exception(QString message) : FMessage(std::move(message)) {}

Exception::~Exception() = default;

void Exception::SetMessage(const QString& message) {
    FMessage = message;
    FUtf8.clear();
}

const char* Exception::what() const noexcept {
    if (FUtf8.isEmpty()) FUtf8 = FMessage.toUtf8();
    return FUtf8.constData();
}
