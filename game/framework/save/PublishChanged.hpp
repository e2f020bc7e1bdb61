#pragma once

class Savable;

namespace SaveSystem::Internal {

// Publishes SavableChanged for `savable`; kept out of the savable templates so their users do not
// pull in the record catalogue.
void PublishChanged(Savable* savable);

}  // namespace SaveSystem::Internal
