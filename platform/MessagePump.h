#pragma once
// "Process pending messages": long operations (preparation, printing, export) call
// `ProcessMessages` between steps so that windows stay responsive and a stop request can arrive.
// The pump is injectable, so tests can count calls or run something at a given step.
#include <functional>

// Runs the pump in force; by default QCoreApplication::processEvents when an application exists.
void ProcessMessages();

using TMessagePump = std::function<void()>;
// Installs `pump` (empty: back to the default); returns the one it replaces.
TMessagePump SetMessagePump(TMessagePump pump);

// Installs a pump for a scope and restores the previous one afterwards.
class MessagePumpScope {
public:
    explicit MessagePumpScope(TMessagePump pump) : FPrevious(SetMessagePump(std::move(pump))) {}
    ~MessagePumpScope() { SetMessagePump(std::move(FPrevious)); }
    MessagePumpScope(const MessagePumpScope&) = delete;
    MessagePumpScope& operator=(const MessagePumpScope&) = delete;

private:
    TMessagePump FPrevious;
};
