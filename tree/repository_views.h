#pragma once
// How a library, box or bin opens its View dialog: through the repository
// dialogs' entry points, installed here by whoever links them in (start-up).
// Until they are installed, View opens nothing.

#include <functional>

namespace win {
class Window;
}

namespace tree {

class LibNode;
class BoxNode;
class BinNode;

struct RepositoryViewOpeners {
    std::function<void(LibNode&, win::Window* caller)> library;
    std::function<void(BoxNode&, win::Window* caller)> box;
    std::function<void(BinNode&, win::Window* caller)> bin;
};

void InstallRepositoryViewOpeners(RepositoryViewOpeners openers);
const RepositoryViewOpeners& ViewOpeners();

}  // namespace tree
