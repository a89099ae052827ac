/*
 * Runs the checks on an order header just before it is saved, and holds the small query helpers
 * those checks can share. ValidaCabecalhoPedido gathers the list's settings, the open detail and
 * the list's services into one CabecalhoEmValidacao and hands it to a chain that is built once and
 * reused. Steps pass results on through that object and through the order's own columns, so the
 * sequence of the chain is part of its behaviour. The helpers query on the connection of the
 * order's dataset, so they also see what the running save has already written.
 */
#include "sales/orders/validacao_cabecalho_pedido.hpp"

#include "core/shared/u_zavro.hpp"
#include "platform/data/params.hpp"
#include "platform/data/query.hpp"
#include "sales/orders/numero_reservado.hpp"
#include "sales/orders/u_digitacao_pedido.hpp"
#include "sales/orders/validacao_cabecalho_apoio.hpp"

namespace pedidos {

namespace validacao_cabecalho {

// True only while an existing order is being edited and the column's current value differs from
// the one it was loaded with. Outside editing the answer is false without looking the column up,
// so a caller that must also cover new orders uses NovoOuMudou.
bool Mudou(const C& c, const char* campo) {
    if (!EmEdicao(c)) return false;
    const data::TField& f = c.pedido.FieldByName(campo);
    return !(f.Value() == f.OldValue());
}

// A new order counts as changed whatever the columns hold, as it has no earlier values to compare
// with. For an edited order one changed column is enough, and an empty list gives false.
bool NovoOuMudou(const C& c, std::initializer_list<const char*> campos) {
    if (EmInclusao(c)) return true;
    for (const char* campo : campos)
        if (Mudou(c, campo)) return true;
    return false;
}

// Returns the query already open and owned by the caller; the result set goes away with the
// pointer. The SQL text is set before the values because parameters are found by the names that
// occur in it.
std::unique_ptr<data::TQuery> Abre(const C& c, const char* sql, const Parametros& parametros) {
    auto q = std::make_unique<data::TQuery>(c.pedido.Database());
    q->SQL.SetText(sql);
    for (const auto& [nome, valor] : parametros) q->ParamByName(nome).Value(valor);
    q->Open();
    return q;
}

// The temporary query lives until the end of the expression, so it is still open when IsEmpty is
// asked.
bool Existe(const C& c, const char* sql, const Parametros& parametros) { return !Abre(c, sql, parametros)->IsEmpty(); }

// For statements that return no rows: the same binding as Abre, but run with ExecSQL, since Open
// expects a result set.
void Executa(const C& c, const char* sql, const Parametros& parametros) {
    data::TQuery q(c.pedido.Database());
    q.SQL.SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).Value(valor);
    q.ExecSQL();
}

}  // namespace validacao_cabecalho

const forms::rules::Chain<CabecalhoEmValidacao>& ValidacaoCabecalhoPedido() {
    using namespace validacao_cabecalho;
    // Built on the first call and shared by later ones, so steps must keep their state in the
    // CabecalhoEmValidacao they are given. When adding or moving a step, place it after those
    // whose derived columns or flags it reads.
    static const forms::rules::Chain<CabecalhoEmValidacao> cadeia{
        "MainTableBeforePost",
        {
            {"categoria ativa", CategoriaAtiva},
            {"tipo de frete", TipoFrete},
            {"grupos de icms da categoria", GruposIcmsDaCategoria},
            {"cep da entidade do cliente", CepDaEntidadeDoCliente},
            {"cep do cliente", CepDoCliente},
            {"região de venda", RegiaoDeVenda},
            {"número de nota reservado", NumeroNotaReservado},
            {"região permitida ao usuário", RegiaoPermitidaAoUsuario},
            {"equipe de venda", EquipeDeVenda},
            {"cliente bloqueado", ClienteBloqueado},
            {"cliente do representante", ClienteDoRepresentante},
            {"chave da tabela de preço", ChaveTabelaPreco},
            {"tabela de preço bloqueada", TabelaPrecoBloqueada},
            {"tabela do representante ou do cliente", TabelaDoRepresentanteOuCliente},
            {"chave da condição de pagamento", ChaveCondicaoPagamento},
            {"condição autorizada ao cliente", CondicaoAutorizadaAoCliente},
            {"condição com parcelas", CondicaoComParcelas},
            {"condição da tabela de preço", CondicaoDaTabelaPreco},
            {"espécie de cobrança autorizada", EspecieCobrancaAutorizada},
            {"restrições da região", RestricoesDaRegiao},
            {"categoria do agente ou do cliente", CategoriaDoAgenteOuCliente},
            {"cliente do agente", ClienteDoAgente},
            {"categoria em expedição", CategoriaEmExpedicao},
            {"limite de crédito", LimiteDeCredito},
            {"limite por pedido", LimitePorPedido},
            {"descontos máximos", DescontosMaximos},
            {"local de entrega", LocalDeEntrega},
            {"seção comercial", SecaoComercial},
            {"validade suframa", ValidadeSuframa},
            {"pedido agrupado", PedidoAgrupado},
            {"pedido faturado", PedidoFaturado},
            {"porto de exportação", PortoDeExportacao},
            {"situação no sintegra", SituacaoSintegra},
            {"origem de refaturamento", OrigemRefaturamento},
            {"condição de desconto do acordo", CondicaoDescontoDoAcordo},
            {"nota de devolução", NotaDeDevolucao},
            {"setor de venda", SetorDeVenda},
            {"fim da distribuição em rede", FimDaDistribuicaoRede},
            {"data de entrega do layout", DataEntregaDoLayout},
            {"cliente ativo", ClienteAtivo},
            {"representante ativo", RepresentanteAtivo},
            {"cobrança de frete", CobrancaDeFrete},
        }};
    return cadeia;
}

namespace {

// Reads a setting as 0 when the query is closed or empty, or when the column is absent or null.
// For visualizar_regioes that means a user without a permission row is held to his own regions.
int Inteiro(const data::TQuery& q, const char* campo) {
    if (!q.Active() || q.IsEmpty()) return 0;
    const data::TField* f = q.FindField(campo);
    return f == nullptr || f->IsNull() ? 0 : static_cast<int>(f->AsInteger());
}

}  // namespace

void ValidaCabecalhoPedido(TF_DigitacaoPedido& lista, data::TDataSet& pedido) {
    if (lista.vSelecao || !lista.validarGravacaoPedido) return;
    // The header is validated as the detail edits it; a post the list makes
    // with no detail open (its own columns) is not an order being entered.
    const DetalheAbertoDoCabecalho& detalhe = DetalheDoCabecalhoAberto();
    // The provider is tested before it is called, so with none registered the result is the same
    // as with no detail open: no validation.
    std::optional<DetalheDoCabecalho> tela = detalhe ? detalhe() : std::nullopt;
    if (!tela) return;
    const rtl::Variant empresa = lista.ComboEmpresa->KeyValue();
    // Built anew for each save, so retornoProcessamento starts false every time. The settings are
    // taken at this moment, while pedido stays a reference and the steps write straight into the
    // record being posted.
    CabecalhoEmValidacao c{
        .pedido = pedido,
        .configuracao = {.vFiltro_digitacao_pedido = lista.vFiltro_digitacao_pedido,
                         .codigo_empresa = empresa.is_clear() ? 0 : empresa.as_float(),
                         .tabela_preco_descentralizada = Inteiro(lista.Q_Parametros, "tabela_preco_descentralizada"),
                         .busca_especie_cobranca_venda = Inteiro(lista.Q_Parametros, "busca_especie_cobranca_venda"),
                         .layout_exportacao_dados = Inteiro(lista.Q_Parametros, "layout_exportacao_dados"),
                         .visualizar_pedidos = Inteiro(lista.Q_VerificaPermissao, "VISUALIZAR_PEDIDOS"),
                         .visualizar_regioes = Inteiro(lista.Q_VerificaPermissao, "VISUALIZAR_REGIOES"),
                         .origem = lista.origem,
                         .usuario = U_ZAVRO::UsuarioAtual(),
                         .caption_lista = lista.Caption()},
        .tela = std::move(tela),
        .servicos = {.CategoriaPedidoAtiva = [](double categoria) { return U_ZAVRO::CategoriaPedidoAtiva(categoria); },
                     .geraRegistroNumeroReservado =
                         [&pedido] {
                             // The lambdas hold references to pedido and lista, which is enough
                             // because the chain runs before this function returns. They must not
                             // be kept beyond it.
                             geraRegistroNumeroReservado(pedido.Database(), NumeroReservadoDoPedido(pedido));
                         },
                     .ConsultaSefazCliente = [&lista](double empresa_, double cliente) {
                         return lista.ConsultaSefazCliente(empresa_, cliente);
                     },
                     .DataHoraServidor = lista.DataHoraServidor},
    };
    ValidacaoCabecalhoPedido().Run(c);
}

}  // namespace pedidos
