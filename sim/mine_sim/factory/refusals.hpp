/*
 * Holds the refusal texts as views of string literals, which live for the whole run, so a Refusal
 * can be returned and kept without copying the text.
 */
#pragma once
// The texts with which an action is refused; the user interface shows them as they are.
#include <string_view>

namespace mine_sim::factory {

// Demolish named an id that no building in the list carries.
inline constexpr std::string_view BUILDING_GONE = "Budova už nestojí";
inline constexpr std::string_view LATER_PHASE = "Príde v ďalšej fáze";
inline constexpr std::string_view NEEDS_RESEARCH = "Najprv treba výskum";
inline constexpr std::string_view TOO_STEEP = "Príliš strmý svah";
inline constexpr std::string_view TOO_CLOSE = "Príliš blízko inej budovy";
inline constexpr std::string_view TOO_FAR = "Príliš ďaleko od bane";
inline constexpr std::string_view ON_SETTLEMENT = "Tu stojí banská osada";
inline constexpr std::string_view NO_GALLERY = "Tu nie je chodba";
// The gallery has fewer than 5 columns on the requested side.
inline constexpr std::string_view GALLERY_TOO_SHORT = "Chodba je ešte krátka";
inline constexpr std::string_view GALLERY_TAKEN = "Chodbu už razí iná vŕtačka";
inline constexpr std::string_view DRILL_UNDERGROUND = "Vŕtačka patrí na koniec chodby";
inline constexpr std::string_view BUILDING_ON_SURFACE = "Budova patrí na povrch";
// Given once next_id has reached the largest uint32 value.
inline constexpr std::string_view NO_BUILDING_IDS = "Čísla budov sú vyčerpané";

}  // namespace mine_sim::factory
