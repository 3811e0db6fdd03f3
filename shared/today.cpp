/*
 * Holds one process-wide date; Today returns a reference, so later changes show through it.
 */
#include "shared/today.h"

namespace shared {
namespace {

dos::CalendarDate g_today;

}  // namespace

const dos::CalendarDate& Today() { return g_today; }

void TakeTodaysDate() { g_today = dos::GetDate(); }

void SetToday(const dos::CalendarDate& date) { g_today = date; }

}  // namespace shared
