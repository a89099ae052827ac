/*
 * Adapts the lookup dialog to the callback that lookup fields call: a search's values become named
 * parameters, and the dialog's Open gives the result.
 */
#include "core/forms/campo_pesquisa.hpp"

#include "platform/data/params.hpp"
#include "platform/rtl/exceptions.hpp"

namespace formularios {

forms::LookupDialog PesquisaGlobal5(TF_PesquisaGlobal5*& dialogo) {
    // Holds the pointer by reference, so a dialog created later is still found.
    return [&dialogo](const forms::LookupSearch& pesquisa) {
        if (dialogo == nullptr) throw rtl::Exception("O diálogo de pesquisa não foi criado.");
        data::TParams parametros;
        for (const auto& [nome, valor] : pesquisa.statement.params) parametros.CreateParam(nome).Value(valor);
        return dialogo->Open(pesquisa.statement.sql, parametros, pesquisa.result_column, pesquisa.search_column,
                             pesquisa.search_operator, pesquisa.word_search ? pgWordSearch : pgSingle,
                             pesquisa.order_field);
    };
}

}  // namespace formularios
