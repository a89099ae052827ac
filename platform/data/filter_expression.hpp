#pragma once
// The small filter language of datasets:
//   IMPRESSO = 0
//   SITUACAO = 'A' AND (VALOR > 10.5 OR NOT FECHADO = 1)
//   NOME = 'JO*'            (a trailing * matches any ending)
//   DATA IS NULL, DATA IS NOT NULL
// Comparisons: = <> != < > <= >=. Operands: field names (plain or "quoted"
// or [bracketed]), numbers with "." as decimal mark, 'text' (quote doubled
// inside). Keywords ignore case.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/variant.hpp"

namespace data {

class FilterExpression {
public:
    struct Node;
    // Throws EDatabaseError naming the position of a syntax error.
    static std::shared_ptr<FilterExpression> Parse(std::string_view text);
    ~FilterExpression();

    using Lookup = std::function<rtl::Variant(std::string_view field)>;
    bool Evaluate(const Lookup& lookup, bool case_insensitive) const;

private:
    std::unique_ptr<Node> root_;
};

}  // namespace data
