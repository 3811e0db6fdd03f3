#include "tree/repository_views.h"

#include <utility>

namespace tree {
namespace {

RepositoryViewOpeners& Installed() {
    static RepositoryViewOpeners openers;
    return openers;
}

}  // namespace

void InstallRepositoryViewOpeners(RepositoryViewOpeners openers) { Installed() = std::move(openers); }

const RepositoryViewOpeners& ViewOpeners() { return Installed(); }

}  // namespace tree
