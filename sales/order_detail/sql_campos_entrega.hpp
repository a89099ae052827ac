#pragma once
// What the order detail's delivery, freight, export and remittance fields
// read: the freight modalities offered, the lookup dialogs of the delivery
// places, ports, remittance customers and return invoices, and the checks
// of a typed code. Every value is bound; a key that is no number names
// nothing.
#include <string>

#include "platform/forms/blocks/lookup_field.hpp"
#include "platform/rtl/variant.hpp"

namespace pedidos::sql_campos_entrega {

// Q_ModalidadePadrao (:CODIGO_CLIENTE, :CODIGO_EMPRESA): the modalities the
// company's e-invoice layout allows (below version 4 neither 3 nor 4), the
// customer's own and the company's default marked PADRAO 1 and first, each
// group by code; COBRAR_FRETE_VENDA the customer's charge on its own one.
const std::string& Q_ModalidadePadrao();

// The customer's delivery places; returns "Local" (column 4).
forms::LookupSearch LocaisEntrega(const rtl::Variant& codigoCliente);

// The ports by description; returns "Código".
forms::LookupSearch Portos();
forms::BoundSql DescricaoPorto(const std::string& codigo);

// The customers, only those actively linked to the representative when
// there is one (representante > 0); returns the customer's own code.
forms::LookupSearch ClientesRemessa(int representante);
// The name of that customer under the same rule.
forms::BoundSql NomeClienteRemessa(const std::string& codigo, int representante);

// The company's open inbound invoices (neither invoiced nor cancelled) whose
// category asks for an occurrence bulletin, of the order's customer when it
// has one; newest entry first; returns "Chave".
forms::LookupSearch NotasDevolucao(const rtl::Variant& empresa, const rtl::Variant& cliente);
// "Nota: <number> Série: <series>" of such an invoice.
forms::BoundSql DescricaoNotaDevolucao(const std::string& chave, const rtl::Variant& empresa,
                                       const rtl::Variant& cliente);

}  // namespace pedidos::sql_campos_entrega
