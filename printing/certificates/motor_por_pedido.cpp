#include "printing/certificates/motor_por_pedido.hpp"

#include <algorithm>
#include <optional>

#include "core/shared/rotinas.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/consultas_certificado.hpp"
#include "printing/certificates/observacao_por_pedido.hpp"
#include "printing/toolkit/fatias.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados {
namespace {

using impressao::BlocoAoPe;
using impressao::CursorPagina;
using impressao::Ocasiao;

class DocumentoPorPedido {
public:
    DocumentoPorPedido(TF_CertificadoInspecao& form, const LayoutPorPedido& layout)
        : f_(form), layout_(layout), regras_(layout.regras), itens_(*form.Q_ItensImpressao),
          impressoras_{form.RDprint1, form.RDprint2} {}

    void imprimir() {
        configurar_pagina(ConfiguracaoDaPagina::Momento::AntesDoTesteComestivel);
        escolher_geometria();
        configurar_pagina(ConfiguracaoDaPagina::Momento::DepoisDoTesteComestivel);
        iniciar();
        if (regras_.lotes == MarcacaoDeLotes::PrimeiraLinha) marcar_lotes();
        imprimir_itens();
        completar_ultima_pagina();
        cursor_->encerra();
    }

private:
    void configurar_pagina(ConfiguracaoDaPagina::Momento momento) {
        if (!regras_.pagina || regras_.pagina->momento != momento) return;
        const ConfiguracaoDaPagina& p = *regras_.pagina;
        charprint::TRDprint& impressora = *f_.RDprint1;
        impressora.TamanhoQteLPP(p.linhas_por_polegada);
        impressora.TamanhoQteLinhas(p.linhas);
        impressora.TamanhoQteColunas(p.colunas);
        impressora.FonteTamanhoPadrao(p.fonte);
    }

    // The order on which the items stand when the layout is called decides
    // the geometry of the whole document.
    void escolher_geometria() {
        const auto comestivel = ComestivelDoPedido(itens_.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(),
                                                   regras_.etiquetas.teste_comestivel);
        if (!comestivel) NaoHaProdutosParaImprimir();
        g_ = *comestivel == 1 ? &layout_.comestivel : &layout_.outra;
    }

    void iniciar() {
        cursor_.emplace(*f_.RDprint1,
                        CursorPagina::Definicao{
                            .area = {g_->primeira_linha, g_->linhas_por_pagina},
                            .rodapes = {.toda_pagina = [this](CursorPagina&, Ocasiao o) { rodape(o); },
                                            .ultima_pagina = {},
                                            .por_documento = {}},
                        });
        itens_.First();
        inicio_.consignatario = digitado_ou(f_.edit_consignatario->Text(), "CONSIGNATARIO");
        inicio_.embarcador = digitado_ou(f_.edit_embarcador->Text(), "EMBARCADOR");
        if (!g_->embarcadores_das_empresas.empty()) fixar_embarcador_da_empresa();
        inicio_.remetente = digitado_ou(f_.edit_remetente->Text(), "REMETENTE");
        const bool da_linha = regras_.data_padrao == DataEmissaoPadrao::PrimeiraLinha;
        const rtl::TDateTime digitada = f_.edit_data_emissao->Date();
        inicio_.emissao = impressao::regras::DataDeEmissao(
            digitada, da_linha ? impressao::regras::DataNaoDigitada::DaLinha : impressao::regras::DataNaoDigitada::Hoje,
            da_linha && digitada <= 0 ? itens_.FieldByName("DATA_EMISSAO").AsDateTime() : 0);
        observacao_ = observacao_da_linha();
        const ReservaObservacao reserva = ReservaDaObservacao(rtl::Length(observacao_), g_->primeira_linha,
                                                              g_->linhas_por_pagina, regras_.largura_fatia,
                                                              regras_.reserva);
        k_ = reserva.linhas;
        fill_ = reserva.ultima_enchimento;
    }

    // The first row's company may have its own shipper on this geometry.
    void fixar_embarcador_da_empresa() {
        const auto empresa = itens_.FieldByName("CODIGO_EMPRESA").AsInteger();
        for (const EmbarcadorDaEmpresa& e : g_->embarcadores_das_empresas)
            if (empresa == e.codigo_empresa) inicio_.embarcador = e.nome;
    }

    // The lots of the row the query stands on.
    void marcar_lotes() {
        MarcaLotesDoItem(itens_.FieldByName("SEQUENCIAL_PEDIDO").AsInteger(),
                         itens_.FieldByName("SEQUENCIAL_PRODUTO").AsInteger(), TipoDocumento(f_), f_.NumeroDocumento,
                         regras_.etiquetas.lotes);
    }

    // The block at the foot of the first page follows item L − k.
    void imprimir_itens() {
        while (!itens_.Eof()) {
            if (regras_.lotes == MarcacaoDeLotes::PorLinha) marcar_lotes();
            cursor_->quebra_se_cheia(Ocasiao::QuebraItens);
            linha_de_item();
            itens_.Next();
            cursor_->avanca_item();
            f_.VerificaDiversos();
            if (cursor_->no_bloco(k_, BlocoAoPe::PrimeiraPagina) && !observacao_.empty())
                while (!cursor_->cheia()) escreve(cursor_->avanca(), fatia());
        }
    }

    // Below the last item line: filler lines down to the block, then the
    // observation, continued on new pages while it does not fit.
    void completar_ultima_pagina() {
        if (!cursor_->no_bloco(k_, BlocoAoPe::PrimeiraPagina)) {
            observacao_ = observacao_da_linha();
            // A text no block was reserved for (the first row had none: the
            // rows mix orders) follows the last item line, as a text too long
            // for a block does; otherwise the fillers would take every row of
            // every page and the document would never end.
            if (k_ == 0 && !observacao_.empty()) fill_ = g_->primeira_linha;
        }
        const int fim = cursor_->area().fim();
        while (!observacao_.empty() || !cursor_->cheia()) {
            if (cursor_->cheia()) {
                cursor_->quebra(Ocasiao::Continuacao);
                if (k_ > 0) fill_ = ultimo_enchimento_da_continuacao(fim);
            } else if (cursor_->linha() <= fill_) {
                escreve(cursor_->avanca(), Rotinas::ReplicaCaractere('x', regras_.largura_fatia));
            } else {
                escreve(cursor_->avanca(), fatia());
            }
        }
    }

    int ultimo_enchimento_da_continuacao(int fim) const {
        const int acima_do_bloco = fim - 1 - k_;
        if (regras_.continuacao == EnchimentoDaContinuacao::AcimaDoBloco) return acima_do_bloco;
        // one row lower, but a row is left for the text to continue on
        return std::min(fim - k_, fim - 2);
    }

    void linha_de_item() {
        impressao::ImprimeCelulas(g_->linha_item, contexto(Ocasiao::QuebraItens), impressoras_, Ocasiao::QuebraItens,
                                  {.linha = cursor_->linha(), .coluna = regras_.coluna_base});
        cursor_->totais.peso += itens_.FieldByName("PESO").AsFloat();
        cursor_->totais.quantidade += itens_.FieldByName("QUANTIDADE").AsFloat();
    }

    void rodape(Ocasiao ocasiao) {
        impressao::ImprimeCelulas(g_->rodape, contexto(ocasiao), impressoras_, ocasiao,
                                  {.linha = 0, .coluna = regras_.coluna_base});
    }

    ContextoPorPedido contexto(Ocasiao ocasiao) const {
        return {.form = f_, .itens = itens_, .totais = cursor_->totais, .inicio = inicio_, .ocasiao = ocasiao};
    }

    // Memo1's text and the row's certificate observation, joined by a blank.
    std::string observacao_da_linha() const {
        return rtl::Trim(rtl::Trim(f_.Memo1->Text()) + " " + itens_.FieldByName("OBSERVACAO_CERTIFICADO").AsString());
    }

    std::string digitado_ou(const std::string& digitado, const char* coluna) const {
        return impressao::regras::DigitadoOu(digitado, itens_.FieldByName(coluna).AsString(),
                                             impressao::regras::TesteDigitado::Aparado);
    }

    std::string fatia() { return impressao::ProximaFatia(observacao_, regras_.largura_fatia, impressao::Fatiamento::Aparada); }

    void escreve(int linha, const std::string& texto) {
        impressao::Escreve(*f_.RDprint1, linha, regras_.coluna_base + g_->coluna_observacao, texto,
                           impressao::kComp17);
    }

    TF_CertificadoInspecao& f_;
    const LayoutPorPedido& layout_;
    const RegrasPorPedido& regras_;
    data::TQuery& itens_;
    const impressao::Impressoras impressoras_;
    const GeometriaPorPedido* g_ = nullptr;
    std::optional<CursorPagina> cursor_;

    int k_ = 0;     // rows reserved for the observation block
    int fill_ = 0;  // last row that takes a filler line
    std::string observacao_;
    ValoresDoInicio inicio_;
};

}  // namespace

void ImprimePorPedido(TF_CertificadoInspecao& form, const LayoutPorPedido& layout) {
    DocumentoPorPedido(form, layout).imprimir();
}

}  // namespace certificados
