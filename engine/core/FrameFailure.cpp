#include "engine/core/FrameFailure.hpp"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"

namespace Engine {

namespace {

std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

// One line, whatever the message holds.
std::string Printable(std::string text, std::size_t limit = 240) {
  if (text.size() > limit) text = text.substr(0, limit - 3) + "...";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return text;
}

struct Note {
  std::exception_ptr failure;
  std::string text;
};
std::array<Note, 8>& Notes() {
  static std::array<Note, 8> notes;
  return notes;
}
std::size_t nextNote = 0;

std::map<std::string, long>& Kinds() {
  static std::map<std::string, long> kinds;
  return kinds;
}
long failures = 0;

// `where` names the failing part for the kind (a class: objects come and go by the hundred);
// `object` only adds which one it was the first time.
void Report(std::string_view phase, const std::string& where, const std::string& object,
            const std::exception_ptr& failure) {
  ++failures;
  std::string what = "an exception that is not a std::exception";
  std::string type = "unknown";
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = e.what();
    type = Demangled(typeid(e).name());
  } catch (...) {
  }
  const std::string note = FailureNote(failure);
  const std::string kind = std::string(phase) + "|" + where + "|" + note + "|" + type;
  if (Kinds()[kind]++ > 0) return;
  std::string line = std::string(phase) + " of " + where + object + " failed";
  if (!note.empty()) line += " (" + note + ")";
  line += ": " + what;
  Log::Error("frame", "{}; the frame went on (said once for this kind of failure)", Printable(line, 400));
}

}  // namespace

void ReportFrameFailure(std::string_view phase, const Component* component, const std::exception_ptr& failure) {
  if (!component) return Report(phase, "the scene", "", failure);
  Report(phase, Demangled(typeid(*component).name()), " on '" + Printable(component->gameObject().name, 60) + "'",
         failure);
}

void ReportFrameFailure(std::string_view phase, std::string_view where, const std::exception_ptr& failure) {
  Report(phase, std::string(where), "", failure);
}

void NoteFailure(const std::exception_ptr& failure, std::string note) {
  if (!failure) return;
  for (const Note& n : Notes())
    if (n.failure == failure) return;  // the first note (the innermost) says most
  Notes()[nextNote] = Note{failure, std::move(note)};
  nextNote = (nextNote + 1) % Notes().size();
}

std::string FailureNote(const std::exception_ptr& failure) {
  if (!failure) return {};
  for (const Note& n : Notes())
    if (n.failure == failure) return n.text;
  return {};
}

long FrameFailureCount() { return failures; }

}  // namespace Engine
