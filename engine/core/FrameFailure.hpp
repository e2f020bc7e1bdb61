#pragma once
#include <exception>
#include <string>
#include <string_view>

namespace Engine {

class Component;

// A frame must not end the game over one failing hook: the scene catches what a hook, routine,
// delayed call or system throws, reports it here and goes on with the rest of the frame.
//
// Each kind of failure (where it happened, the component's class, what was being delivered, the
// exception's type) is said once, on one line with the error's message; repeats are counted, not
// printed, so a hook failing every frame does not flood the log.
void ReportFrameFailure(std::string_view phase, const Component* component, const std::exception_ptr& failure);
void ReportFrameFailure(std::string_view phase, std::string_view where, const std::exception_ptr& failure);

// Lets a lower layer say what it was doing when `failure` was thrown (the bus: which record it was
// delivering), for the frame's report. The note goes with that very exception object, wherever it is
// rethrown; only the last few notes are kept.
void NoteFailure(const std::exception_ptr& failure, std::string note);
std::string FailureNote(const std::exception_ptr& failure);

// How often each kind was met, all kinds together. For tests and diagnostics.
long FrameFailureCount();

}  // namespace Engine
