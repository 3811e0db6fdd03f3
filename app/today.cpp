#include "app/today.h"

namespace app {
namespace {

dos::CalendarDate g_today;

}  // namespace

const dos::CalendarDate& Today() { return g_today; }

void TakeTodaysDate() { g_today = dos::GetDate(); }

void SetToday(const dos::CalendarDate& date) { g_today = date; }

}  // namespace app
