#pragma once
// Owners for what GIO hands over: a std::unique_ptr with one of these gives
// the object, text or list back however the function that took it ends.

#include <gio/gio.h>

#include <memory>

namespace shell {

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};

struct GFreeRelease {
    void operator()(gchar* text) const { g_free(text); }
};

// A list of objects: each object and the list itself.
struct GListRelease {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};

}  // namespace shell
