#pragma once
// How soon a queued main-thread action runs among the others of its frame.
namespace Tessarin::Ads {

enum class EventPriority : int { Low = 0, High = 1 };

}  // namespace Tessarin::Ads
