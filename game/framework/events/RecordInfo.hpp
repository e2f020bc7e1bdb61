#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/events/AbstractEvent.hpp"
#include "game/framework/events/AnalyticsText.hpp"

namespace Orvel {

// A record member that carries the analytics-parameter marker.
struct AnalyticsParameterInfo {
  std::string_view Name;  // the member's name, which is the parameter's name
  // The member's value as analytics text; takes a record of the class that lists this parameter.
  std::string (*Format)(const Internal::AbstractEvent& record) = nullptr;
};

// What the analytics layer may know of a record class. Every record class X declares one as
//   static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("X");
// or, for a class with the analytics-event marker,
//   static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent("X", Orvel::Parameter<&X::Member>("Member"), ...);
// and a record's run-time class answers the same through AbstractEvent::Describe().
struct RecordInfo {
  static constexpr std::size_t MaxParameters = 8;

  std::string_view Name;          // the class name, also the analytics event id
  bool IsAnalyticsEvent = false;  // the record-level analytics-event marker

  // Members with the analytics-parameter marker: fields in declared order, then derived properties.
  constexpr std::span<const AnalyticsParameterInfo> Parameters() const { return {parameters.data(), parameterCount}; }

  template <class... Marked>
  constexpr RecordInfo(std::string_view name, bool isAnalyticsEvent, Marked... marked)
      : Name(name), IsAnalyticsEvent(isAnalyticsEvent), parameters{marked...}, parameterCount(sizeof...(marked)) {
    static_assert(sizeof...(marked) <= MaxParameters);
  }

 private:
  std::array<AnalyticsParameterInfo, MaxParameters> parameters{};
  std::size_t parameterCount = 0;
};

namespace Internal {
template <class Pointer>
struct MemberOf;
template <class Class, class Member>
struct MemberOf<Member Class::*> {
  using Type = Class;
};

template <auto Member>
std::string FormatMember(const AbstractEvent& record) {
  using Record = typename MemberOf<decltype(Member)>::Type;
  const Record& typed = static_cast<const Record&>(record);
  if constexpr (std::is_member_function_pointer_v<decltype(Member)>) {
    return ToAnalyticsText((typed.*Member)());
  } else {
    return ToAnalyticsText(typed.*Member);
  }
}
}  // namespace Internal

// A marked member: a field (&X::Field) or a derived read-only property (&X::Property, called with no argument).
template <auto Member>
constexpr AnalyticsParameterInfo Parameter(std::string_view name) {
  return {name, &Internal::FormatMember<Member>};
}

constexpr RecordInfo PlainRecord(std::string_view name) { return RecordInfo(name, false); }

template <class... Marked>
constexpr RecordInfo AnalyticsEvent(std::string_view name, Marked... marked) {
  return RecordInfo(name, true, marked...);
}

// The marked members of a record with their current values, in the order of Parameters().
std::vector<std::pair<std::string, std::string>> AnalyticsParameters(const Internal::AbstractEvent& record);

}  // namespace Orvel
