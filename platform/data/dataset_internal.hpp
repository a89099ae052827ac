#pragma once
// Helpers shared by the files of TDataSet.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/data/errors.hpp"

namespace data::detail {

// The dataset's name for messages.
inline std::string label(const TDataSet& ds) { return ds.Name.empty() ? std::string("conjunto de dados") : ds.Name; }

inline void check_open(const TDataSet& ds) {
    if (!ds.Active()) throw EDatabaseError(label(ds) + ": conjunto de dados fechado");
}

// "A; B" -> {"A", "B"}.
std::vector<std::string> split_names(std::string_view names);

}  // namespace data::detail
