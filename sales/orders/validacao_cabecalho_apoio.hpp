#pragma once
// What the steps of the header validation share: the header's values as
// the steps read them, and the bound look-ups they run on the header's own
// connection (the save transaction's).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/dataset.hpp"
#include "platform/data/field.hpp"
#include "platform/data/query.hpp"
#include "platform/rtl/variant.hpp"
#include "sales/orders/validacao_cabecalho_pedido.hpp"

namespace pedidos::validacao_cabecalho {

using Parametros = std::vector<std::pair<std::string, rtl::Variant>>;

inline rtl::Variant Valor(const C& c, const char* campo) { return c.pedido.FieldByName(campo).Value(); }
inline bool Nulo(const C& c, const char* campo) { return c.pedido.FieldByName(campo).IsNull(); }
// Null reads as 0.
inline double Num(const C& c, const char* campo) { return c.pedido.FieldByName(campo).AsFloat(); }
inline std::string Texto(const C& c, const char* campo) { return c.pedido.FieldByName(campo).AsString(); }
inline void Define(C& c, const char* campo, const rtl::Variant& valor) { c.pedido.FieldByName(campo).Value(valor); }

inline bool EmEdicao(const C& c) { return c.pedido.State() == data::DataSetState::Edit; }
inline bool EmInclusao(const C& c) { return c.pedido.State() == data::DataSetState::Insert; }
// The header is being edited and the column no longer holds what was read.
bool Mudou(const C& c, const char* campo);
// Inserted, or edited with one of the columns changed.
bool NovoOuMudou(const C& c, std::initializer_list<const char*> campos);

// The statement opened with its values bound, on the header's connection.
std::unique_ptr<data::TQuery> Abre(const C& c, const char* sql, const Parametros& parametros);
bool Existe(const C& c, const char* sql, const Parametros& parametros);
void Executa(const C& c, const char* sql, const Parametros& parametros);

// A control of the open detail, or nothing.
template <class T>
T* Da(const C& c, T* DetalheDoCabecalho::* membro) {
    return c.tela ? (*c.tela).*membro : nullptr;
}

}  // namespace pedidos::validacao_cabecalho
