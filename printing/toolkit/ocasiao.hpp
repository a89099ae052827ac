#pragma once
// The moments a page footer is printed. A layout's footer may print some of
// its values elsewhere, or other values, on one of them.

namespace impressao {

enum class Ocasiao {
    QuebraItens,   // the item area is full and another item follows
    Continuacao,   // the item area is full while lines after the items print
    FimDocumento,  // one document of several ends (an invoice of a print per invoice)
    Final,         // the last page
};

// The breaks of a full page, the only ones that get a "continues" mark.
constexpr bool PaginaCheia(Ocasiao o) { return o == Ocasiao::QuebraItens || o == Ocasiao::Continuacao; }

}  // namespace impressao
