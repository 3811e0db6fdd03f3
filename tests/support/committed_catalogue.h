#pragma once
// The check that a scenario folder's committed catalogue is what its builder
// writes today: the builder writes the named data files into a scratch
// folder, and each must be there, not empty, and byte for byte the committed
// one. A failure names the file and the builder that renews it.

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace dw::test {

using CatalogueWriter = std::function<bool(const std::filesystem::path& folder)>;

void ExpectCommittedCatalogueIsCurrent(const CatalogueWriter& write, std::span<const char* const> names,
                                       const std::filesystem::path& committed, std::string_view builder);

}  // namespace dw::test
