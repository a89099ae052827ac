/*
 * Declares a form that owns its query and data source by value, while the nine text controls are
 * pointers filled through the screen description. The constructor gives the query its SQL but
 * neither sets the parameter nor opens it.
 */
#pragma once
// The customer's contact details, shown from an order row of the stock query.
#include "core/forms/c_form5.hpp"
#include "platform/data/data_source.hpp"
#include "platform/data/query.hpp"
#include "platform/forms/dbctrls.hpp"
#include "platform/forms/stdctrls.hpp"

namespace consulta_estoque {

class TF_ConsultaPedidosDetalheCliente : public formularios::TF_Single_Form5 {
    FORMS_CLASS(TF_ConsultaPedidosDetalheCliente, formularios::TF_Single_Form5)
public:
    explicit TF_ConsultaPedidosDetalheCliente(forms::TComponent* owner);

    data::TQuery Q_Cliente;  // :codigo_cliente
    data::TDataSource DS_Cliente;
    // Null until MontaTela runs in the constructor; Declaracao ties each of these members to its
    // database field.
    forms::TDBText* DBTextContato = nullptr;
    forms::TDBText* DBTextEmail = nullptr;
    forms::TDBText* DBTextEndereco = nullptr;
    forms::TDBText* DBTextBairro = nullptr;
    forms::TDBText* DBTextCidade = nullptr;
    forms::TDBText* DBTextUF = nullptr;
    forms::TDBText* DBTextCep = nullptr;
    forms::TDBText* DBTextFone = nullptr;
    forms::TDBText* DBTextFax = nullptr;
};

extern TF_ConsultaPedidosDetalheCliente* F_ConsultaPedidosDetalheCliente;

}  // namespace consulta_estoque
