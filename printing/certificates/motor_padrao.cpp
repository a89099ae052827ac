/*
 * Prints one standard document from a layout's tables, for either the inspection form or the
 * loose-document form. One pass over the items query does it: the printer is set, the rows are
 * opened, start values are fixed from the first row, then each row is printed while a page cursor
 * keeps the current line, the page breaks and the running totals. The query's current row is
 * shared state: footers and observation texts read the row it stands on, so query moves and page
 * breaks must keep their order. Depending on the strategy, the observation is printed inside the
 * item loop, after it, or both.
 */
#include "printing/certificates/motor_padrao.hpp"

#include <optional>
#include <stdexcept>

#include "core/shared/rotinas.hpp"
#include "core/shared/u_zavro.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/data_faturamento.hpp"
#include "printing/certificates/itens_por_nota.hpp"
#include "printing/certificates/linhas_do_memo.hpp"
#include "printing/certificates/observacao_padrao.hpp"
#include "printing/certificates/zelbranto.hpp"
#include "printing/toolkit/fatias.hpp"
#include "printing/toolkit/regras_valor.hpp"

namespace certificados {
namespace {

using impressao::CursorPagina;
using impressao::Ocasiao;

// Both per-invoice kinds page alike; they differ in whether the items query is asked for the
// order's observation.
bool PorNota(ItensPadrao itens) { return itens == ItensPadrao::PorNota || itens == ItensPadrao::PorNotaComObservacao; }

// Serves a single print: the cursor, counters and observation text it gathers are not reset for a
// second call of imprimir().
class DocumentoPadrao {
public:
    // Exactly one of form and avulsa is non-null, and that one supplies the query, the memo and
    // the printers. The loose form has one printer component, hence the nullptr in its second
    // slot.
    DocumentoPadrao(const LayoutPadrao& layout, TF_CertificadoInspecao* form, TF_CertificadoInspecaoAvulsa* avulsa)
        : layout_(layout), obs_(layout.observacao), form_(form), avulsa_(avulsa),
          itens_(form ? *form->Q_ItensImpressao : *avulsa->Q_Certificado_Avulsa),
          memo_(form ? *form->Memo1 : *avulsa->Memo1),
          impressora_(form ? impressao::Impressoras{form->RDprint1, form->RDprint2}[layout.impressora]
                           : impressao::Impressoras{avulsa->RDprint1, nullptr}[layout.impressora]),
          // every cell of a standard layout goes to the layout's one component
          impressoras_{&impressora_, &impressora_},
          por_nota_(PorNota(layout.itens)) {
        // A layout belongs to the loose form only if it meets all three conditions. They keep
        // preparar_itens() and the date switch of iniciar() off form_, which is null there.
        const bool do_avulso = layout.itens == ItensPadrao::Avulsos && layout.pedidos == PedidosDaImpressao::DoHost &&
                               layout.inicio.data == DataDoDocumento::Hoje;
        // Either mismatch throws: a loose layout given the inspection form, or any other layout
        // given the loose form.
        if ((avulsa != nullptr) != do_avulso)
            throw std::logic_error("o layout " + layout.nome + " não é do formulário que recebeu");
    }

    // The order of steps matters: the query must be open and on its first row before iniciar()
    // reads it, and the cursor must exist before a cell is printed, because contexto() takes the
    // totals from it.
    void imprimir() {
        ajustar_impressoras();
        preparar_itens();
        itens_.First();
        iniciar();
        cursor_.emplace(impressora_, CursorPagina::Definicao{
                                         .area = layout_.area,
                                         .rodapes = {.toda_pagina = [this](CursorPagina&, Ocasiao o) { rodape(o); },
                                                     .ultima_pagina = {},
                                                     .por_documento = rodape_de_documento()},
                                         .continua = layout_.continua,
                                         .cabecalho = {},
                                     });
        // Taken from the first row, so that the first pass of the loop does not see a change of
        // invoice and print a footer for nothing.
        if (por_nota_) nota_ = nota_da_linha();
        if (com_bloco()) construir_bloco();
        while (!itens_.Eof()) {
            // Rows of one invoice must be adjacent. With invoices 10, 10, 11 the third row closes
            // 10 and opens 11; a 10 coming later would start another document.
            if (por_nota_ && nota_da_linha() != nota_) fechar_nota();
            // The page is broken before an item and not after one, so a page filled by the last
            // row does not bring a new page without items.
            cursor_->quebra_se_cheia(Ocasiao::QuebraItens);
            linha_de_item();
            cursor_->avanca_item();
            ++itens_da_nota_;
            // Must run before Next(): the test for the invoice's last item reads QTDE_ITEM_NOTA
            // from the row just printed.
            if (com_bloco()) bloco_apos_item();
            itens_.Next();
            if (form_) form_->VerificaDiversos();
        }
        linha_de_fecho();
        observacao_final();
        impressao::ImprimeCelulas(layout_.apos_observacao, contexto(Ocasiao::Final), impressoras_, Ocasiao::Final,
                                  {.linha = cursor_->linha()});
        cursor_->encerra();
    }

private:
    // Some layouts set the page geometry or the default pitch of the form's
    // components before anything prints.
    void ajustar_impressoras() {
        // Built anew from the form because impressoras_ holds the layout's one component twice,
        // while an adjustment may name the other component.
        const impressao::Impressoras componentes = form_ ? impressao::Impressoras{form_->RDprint1, form_->RDprint2}
                                                         : impressao::Impressoras{avulsa_->RDprint1, nullptr};
        for (const AjusteDaImpressora& a : layout_.ajustes) {
            charprint::TRDprint& componente = componentes[a.impressora];
            // A value the layout leaves unset keeps what the component already has.
            if (a.linhas) componente.TamanhoQteLinhas(*a.linhas);
            if (a.colunas) componente.TamanhoQteColunas(*a.colunas);
            if (a.fonte) componente.FonteTamanhoPadrao(*a.fonte);
            if (a.linhas_por_polegada) componente.TamanhoQteLPP(*a.linhas_por_polegada);
        }
    }

    // The orders and the statement of the layouts that choose their own.
    void preparar_itens() {
        // The grid's selection is taken in before the items query is reopened below. Layouts that
        // are neither per invoice nor DoLayout print the query as the host left it.
        if (layout_.pedidos == PedidosDaImpressao::SelecaoDoGrid) PedidosSelecionadosNaChaveZero(*form_);
        if (por_nota_)
            AbreItensPorNota(itens_, {.observacao_do_pedido = layout_.itens == ItensPadrao::PorNotaComObservacao});
        if (layout_.itens == ItensPadrao::DoLayout) layout_.reabre_itens(itens_);
    }

    // Fixes the values that stay the same for the whole document. Row fields read here are the
    // first row's, since imprimir() has just called First().
    void iniciar() {
        switch (layout_.inicio.data) {
            case DataDoDocumento::Hoje: inicio_.emissao = rtl::Date(); break;
            case DataDoDocumento::DigitadaOuServidor: {
                // A date of zero means nothing was typed, and only then is the server asked.
                const rtl::TDateTime digitada = form_->edit_data_emissao->Date();
                inicio_.emissao = digitada > 0 ? digitada : U_ZAVRO::DataHoraServidor();
                break;
            }
            case DataDoDocumento::DigitadaOuHoje:
                inicio_.emissao = impressao::regras::DataDeEmissao(form_->edit_data_emissao->Date(),
                                                                   impressao::regras::DataNaoDigitada::Hoje);
                break;
            // The row's date is read even when a date was typed, so the items query of such a
            // layout needs the data_emissao column.
            case DataDoDocumento::DigitadaOuDaLinha:
                inicio_.emissao = impressao::regras::DataDeEmissao(form_->edit_data_emissao->Date(),
                                                                   impressao::regras::DataNaoDigitada::DaLinha,
                                                                   itens_.FieldByName("data_emissao").AsDateTime());
                break;
            case DataDoDocumento::DigitadaOuFaturamento: {
                const rtl::TDateTime digitada = form_->edit_data_emissao->Date();
                inicio_.emissao = digitada > 0 ? digitada : DataFaturamentoOuHoje(empresa_da_linha());
                break;
            }
            case DataDoDocumento::Faturamento: inicio_.emissao = DataFaturamentoOuHoje(empresa_da_linha()); break;
        }
        // Must come before the memo is overwritten below, because texto_da_fonte() reads the memo.
        // From then on linhas_do_memo() and the LineCount() test of linha_de_fecho() see the
        // joined text.
        texto_observacao_ = texto_da_fonte();
        if (obs_.estrategia == EstrategiaObservacao::LinhasDoMemo && obs_.texto != TextoDaObservacao::Memo)
            memo_.SetText(texto_observacao_);  // the memo lays the whole text out in lines
        if (!form_) return;  // the loose form's footers read its edits
        inicio_.consignatario = campo("CONSIGNATARIO");
        if (layout_.inicio.consignatario_digitado)
            inicio_.consignatario = impressao::regras::DigitadoOu(form_->edit_consignatario->Text(),
                                                                  inicio_.consignatario,
                                                                  *layout_.inicio.consignatario_digitado);
        // True means the parts are settled, and EMBARCADOR is not read.
        if (partes_digitadas_ou_remetente()) return;
        const std::string remetente = campo("REMETENTE");
        if (layout_.inicio.zelbranto) {
            // When a result comes back, it gives both parts and the typed edits are passed over,
            // even for DigitadasOuPrimeiraLinha. Without one, the row's own columns are used
            // below.
            if (const std::optional<PartesZelbranto> z = RemetenteZelbranto(remetente)) {
                inicio_.remetente = z->remetente;
                inicio_.embarcador = z->embarcador;
                return;
            }
        }
        inicio_.remetente = remetente;
        inicio_.embarcador = campo("EMBARCADOR");
        if (layout_.inicio.partes == PartesDoInicio::DigitadasOuPrimeiraLinha) {
            using impressao::regras::DigitadoOu;
            using impressao::regras::TesteDigitado;
            inicio_.remetente = DigitadoOu(form_->edit_remetente->Text(), inicio_.remetente, TesteDigitado::Aparado);
            inicio_.embarcador = DigitadoOu(form_->edit_embarcador->Text(), inicio_.embarcador, TesteDigitado::Aparado);
        }
    }

    // The parts that never read EMBARCADOR: the typed ones, else REMETENTE.
    bool partes_digitadas_ou_remetente() {
        using impressao::regras::DigitadoOu;
        using impressao::regras::TesteDigitado;
        switch (layout_.inicio.partes) {
            case PartesDoInicio::SifEDigitadasOuRemetente: {
                // Both parts get the SIF prefix and both fall back to REMETENTE. With SIF_EMPRESA
                // 123, sender edit empty, shipper edit "B" and REMETENTE "A", the sender is "123 -
                // A" and the shipper "123 - B".
                const std::string remetente = campo("REMETENTE"), sif = campo("SIF_EMPRESA") + " - ";
                inicio_.remetente =
                    sif + DigitadoOu(form_->edit_remetente->Text(), remetente, TesteDigitado::Aparado);
                inicio_.embarcador =
                    sif + DigitadoOu(form_->edit_embarcador->Text(), remetente, TesteDigitado::Aparado);
                return true;
            }
            // The shipper is not set in this case; inicio_.embarcador keeps its initial value.
            case PartesDoInicio::RemetenteDigitadoOuPrimeiraLinha:
                inicio_.remetente =
                    DigitadoOu(form_->edit_remetente->Text(), campo("REMETENTE"), TesteDigitado::Aparado);
                return true;
            case PartesDoInicio::PrimeiraLinha:
            case PartesDoInicio::DigitadasOuPrimeiraLinha: return false;
        }
        // Reached only by a value outside the enumerators; it is treated like PrimeiraLinha.
        return false;
    }

    // The first row's company; none on an empty items query or a row without one.
    std::optional<std::int64_t> empresa_da_linha() const {
        // The empty query is tested first, so the field is read only when there is a row.
        if (itens_.IsEmpty() || itens_.FieldByName("CODIGO_EMPRESA").IsNull()) return std::nullopt;
        return itens_.FieldByName("CODIGO_EMPRESA").AsInteger();
    }

    void linha_de_item() {
        // The cells are printed before this row is added to the totals, so a total shown on an
        // item line covers the earlier rows only.
        impressao::ImprimeCelulas(layout_.linha_item, contexto(Ocasiao::QuebraItens), impressoras_,
                                  Ocasiao::QuebraItens, {.linha = cursor_->linha()});
        cursor_->totais.peso += itens_.FieldByName("PESO").AsFloat();
        // The layout's own field name wins; without one, loose documents sum VOLUME and the others
        // QUANTIDADE.
        const std::string quantidade = !layout_.campo_quantidade.empty()        ? layout_.campo_quantidade
                                       : layout_.itens == ItensPadrao::Avulsos ? "VOLUME"
                                                                               : "QUANTIDADE";
        cursor_->totais.quantidade += itens_.FieldByName(quantidade).AsFloat();
    }

    // No row offset is passed, so the footer's cells stay at the rows of the layout's table
    // however many items were printed.
    void rodape(Ocasiao ocasiao) {
        impressao::ImprimeCelulas(layout_.rodape, contexto(ocasiao), impressoras_, ocasiao);
    }

    // The invoice footer of a layout that has one, moved clear of the
    // invoice's last item lines.
    impressao::Rodape rodape_de_documento() {
        // An empty footer tells the cursor that documents of this layout have none of their own.
        if (!layout_.rodape_documento) return {};
        return [this](CursorPagina& cursor, Ocasiao o) {
            const RodapeDeDocumento& r = *layout_.rodape_documento;
            const int desce = cursor.ultima_linha_item() >= r.primeira_linha ? r.desce : 0;
            impressao::ImprimeCelulas(r.tabela, contexto(o), impressoras_, o, {.linha = desce});
        };
    }

    // The items query already stands on the next invoice's first row: the
    // footer that closes an invoice reads the invoice's own last row, so
    // every value it prints (vehicle, destination, seal, consignee) is that
    // invoice's.
    void fechar_nota() {
        // The break must stay between Prior() and Next(), and nota_ must change only after it,
        // since contexto() hands the footer both the row and the number. The last invoice does not
        // pass here: no row follows it, and encerra() ends the document.
        itens_.Prior();
        cursor_->quebra(Ocasiao::FimDocumento);
        itens_.Next();
        nota_ = nota_da_linha();
        itens_da_nota_ = 0;
        // Needs the query back on the new invoice's first row, whose observation it reads.
        if (obs_.estrategia == EstrategiaObservacao::BlocoPorNota) construir_bloco();
    }

    // The cases differ in what a full page does: the line is dropped, or a new page is started.
    // SemObservacaoEAreaLivre never starts one.
    void linha_de_fecho() {
        if (!layout_.fecho) return;
        const LinhaDeFecho& f = *layout_.fecho;
        switch (f.quando) {
            case QuandoFecha::MemoComLinhaOuAreaLivre:
                // An empty memo alone is not worth a new page; with at least one memo line, the
                // page is broken, as the observation needs it anyway.
                if (memo_.LineCount() == 0 && cursor_->cheia()) return;
                cursor_->quebra_se_cheia(Ocasiao::Continuacao);
                break;
            case QuandoFecha::Sempre: cursor_->quebra_se_cheia(Ocasiao::Continuacao); break;
            case QuandoFecha::SemObservacaoEAreaLivre:
                if (!texto_da_observacao().empty() || cursor_->cheia()) return;
                break;
            case QuandoFecha::ObservacaoOuAreaLivre:
                if (texto_da_observacao().empty() && cursor_->cheia()) return;
                cursor_->quebra_se_cheia(Ocasiao::Continuacao);
                break;
        }
        // At the top of the area there is no item above to close, either because nothing was
        // printed or because the break just made opened a fresh page.
        if (cursor_->linha() == layout_.area.primeira_linha) return;
        impressao::Escreve(impressora_, cursor_->avanca(), f.coluna, Rotinas::ReplicaCaractere('*', f.tamanho), f.fonte);
    }

    void observacao_final() {
        switch (obs_.estrategia) {
            case EstrategiaObservacao::FatiasDoMemo:
                for (const std::string& fatia : FatiasDoMemo(texto_observacao_, obs_.largura, obs_.maximo)) {
                    cursor_->quebra_se_cheia(Ocasiao::Continuacao);
                    escreve_observacao(fatia);
                }
                return;
            case EstrategiaObservacao::PreenchidaComX: preenchida_com_x(); return;
            case EstrategiaObservacao::BlocoPorNota: return;  // printed after each invoice's last item
            case EstrategiaObservacao::TodasAsFatias: {
                std::string resto = texto_observacao_;
                // ProximaFatia takes each slice off resto, which ends the loop. Testing the
                // trimmed rest keeps trailing blanks from costing a line.
                while (!rtl::Trim(resto).empty()) {
                    cursor_->quebra_se_cheia(Ocasiao::Continuacao);
                    escreve_observacao(impressao::ProximaFatia(resto, obs_.largura, impressao::Fatiamento::Aparada));
                }
                return;
            }
            // With an area of 20 rows and a block of 5, an item ending at row 15 already had the
            // block printed below it, and the page is full. Items ending at row 12 get it here. A
            // block of 20 rows or more can't match that test after an item, so it is printed here
            // even on a full page.
            case EstrategiaObservacao::BlocoAoPeDaPagina:
                // a block that fits was printed at the foot of a full last page
                if (linhas_bloco_ == 0 || (cursor_->cheia() && linhas_bloco_ < layout_.area.linhas)) return;
                imprime_bloco();
                return;
            case EstrategiaObservacao::LinhasDoMemo: linhas_do_memo(); return;
        }
    }

    void linhas_do_memo() {
        // Completes the memo before its lines are copied, so that added lines are printed too.
        if (obs_.completa) CompletaMemo(memo_, *obs_.completa);
        const std::vector<std::string> linhas = memo_.Lines();
        const std::string texto = memo_.Text();
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            cursor_->quebra_se_cheia(Ocasiao::Continuacao);
            int coluna = obs_.coluna;
            // The label is written without advancing, so it shares its row with the text, and it
            // is repeated at the top of each continuation page.
            if (obs_.rotulo && (i == 0 || cursor_->linha() == layout_.area.primeira_linha)) {
                impressao::Escreve(impressora_, cursor_->linha(), obs_.rotulo->coluna, obs_.rotulo->texto,
                                   obs_.rotulo->fonte);
                // With coluna 5 and a label of 12 characters the text starts at 17. The column is
                // set back on each turn, so later lines without a label return to 5.
                if (obs_.rotulo->antes_da_linha) coluna += rtl::Length(obs_.rotulo->texto);
            }
            // No value leaves the row blank, but the row is still used up by avanca().
            const std::optional<std::string> linha = TextoDaLinhaDoMemo(obs_, linhas[i], texto, static_cast<int>(i));
            const int onde = cursor_->avanca();
            if (linha) impressao::Escreve(impressora_, onde, coluna, *linha, obs_.fonte);
        }
    }

    // The observation text as the layout's source gives it, once, at the
    // start: the first items row and Q_Pedidos's row as they stand then.
    std::string texto_da_fonte() const {
        const std::string memo = memo_.Text();
        switch (obs_.texto) {
            case TextoDaObservacao::Memo: break;
            case TextoDaObservacao::MemoEPedido:
                return rtl::Trim(memo + " " + form_->Q_Pedidos->FieldByName("OBSERVACAO_CERTIFICADO").AsString());
            case TextoDaObservacao::MemoEPrimeiraLinha:
            case TextoDaObservacao::MemoAparadoEPrimeiraLinha: {
                const std::string do_pedido = campo("OBSERVACAO_CERTIFICADO");
                // A blank order text leaves the memo exactly as typed, without trimming.
                if (rtl::Trim(do_pedido).empty()) break;
                const bool aparado = obs_.texto == TextoDaObservacao::MemoAparadoEPrimeiraLinha;
                // The outer trim touches only the ends. For memo "A " and order text "B", the
                // trimmed variant gives "A B" and the other keeps two blanks between them.
                return rtl::Trim((aparado ? rtl::Trim(memo) : memo) + " " + do_pedido);
            }
        }
        return memo;
    }

    // The loose documents' loop: text padded with "X", then "X" lines, up to
    // the observation's lines of the page, on new pages while text is left.
    void preenchida_com_x() {
        std::string resto = rtl::Trim(memo_.Text());
        // The prefix is added only to real text, so an empty observation gives plain "X" lines.
        if (!resto.empty()) resto = obs_.prefixo + resto;
        auto restam = [&] {
            // Under MaisDeUmCaractere a single leftover character does not count as text and does
            // not open a page.
            return obs_.continua == TextoRestante::MaisDeUmCaractere ? rtl::Length(resto) > 1 : !resto.empty();
        };
        // The closing line may take the last row the observation could use:
        // the observation then goes on a new page instead of being dropped.
        if (cursor_->usadas() >= obs_.linhas) {
            // Without text, no new page is opened just to be filled with "X" lines.
            if (resto.empty()) return;
            cursor_->quebra(Ocasiao::Continuacao);
        }
        // Goes on while text is left or rows are free. With 10 rows used, obs_.linhas 14 and text
        // for two slices, it writes two text lines and two "X" lines. Text still left at row 14
        // moves to a new page, which is then filled down to row 14 as well.
        while (restam() || cursor_->usadas() < obs_.linhas) {
            if (cursor_->usadas() >= obs_.linhas) cursor_->quebra(Ocasiao::Continuacao);
            escreve_observacao(impressao::ProximaFatia(resto, obs_.largura, impressao::Fatiamento::CompletaComX));
        }
    }

    // Built from the first row of every invoice: the observation of its own
    // order, its own line count.
    void construir_bloco() {
        // The row count must be taken from the block just built; the two fields change together.
        bloco_ = BlocoDeObservacao(texto_da_observacao(), obs_.largura);
        linhas_bloco_ = LinhasDoBloco(bloco_, obs_.largura);
    }

    // At the foot of a page, when the block exactly fills the rest of the
    // area, and after the invoice's last item, down to the area's last row.
    // A block longer than the area goes on after a footer and "CONTINUA...".
    void bloco_apos_item() {
        if (linhas_bloco_ == 0) return;
        // With an area of 20 rows and a block of 5, this holds when exactly 15 rows are used.
        // Since each item takes a turn here, the block can be printed at the foot of several pages
        // of one invoice.
        const bool ao_pe = cursor_->usadas() == layout_.area.linhas - linhas_bloco_;
        // Relies on imprimir() having counted the item already and on fechar_nota() setting the
        // count back to zero.
        const bool ultimo_da_nota = obs_.estrategia == EstrategiaObservacao::BlocoPorNota &&
                                    itens_da_nota_ == itens_.FieldByName("QTDE_ITEM_NOTA").AsInteger();
        if (!ao_pe && !ultimo_da_nota) return;
        imprime_bloco();
    }

    void imprime_bloco() {
        // Works on a copy, because slicing consumes the text and the same block may be printed
        // again on a later page.
        std::string resto = bloco_;
        for (int i = 0; i < linhas_bloco_; ++i) {
            cursor_->quebra_se_cheia(Ocasiao::Continuacao);
            escreve_observacao(impressao::ProximaFatia(resto, obs_.largura, impressao::Fatiamento::CompletaComX));
        }
        // Fills what is left of the area, so the page is full afterwards and the next item starts
        // a new one. A block that fitted exactly adds nothing here.
        while (!cursor_->cheia())
            escreve_observacao(impressao::ProximaFatia(resto, obs_.largura, impressao::Fatiamento::CompletaComX));
    }

    // Trimmed; BlocoPorNota's is built anew for every invoice, from its
    // first row.
    std::string texto_da_observacao() const {
        // Reads the current row, so the result changes as the query moves; the other strategies
        // use the text fixed at the start.
        if (obs_.estrategia == EstrategiaObservacao::BlocoPorNota)
            return rtl::Trim(memo_.Text() + " " + campo("OBSERVACAO_CERTIFICADO"));
        return rtl::Trim(texto_observacao_);
    }

    // Takes the next row without testing for the end of the page; callers make sure of the room
    // first.
    void escreve_observacao(const std::string& texto) { escreve_observacao(cursor_->avanca(), texto); }
    void escreve_observacao(int linha, const std::string& texto) {
        impressao::Escreve(impressora_, linha, obs_.coluna, texto, obs_.fonte);
    }

    // Decides both whether a block is built at the start and whether one is tried after each item.
    bool com_bloco() const {
        return obs_.estrategia == EstrategiaObservacao::BlocoPorNota ||
               obs_.estrategia == EstrategiaObservacao::BlocoAoPeDaPagina;
    }

    // Not to be called before imprimir() has created the cursor. The invoice number stays 0 in
    // layouts that are not per invoice.
    ContextoPadrao contexto(Ocasiao ocasiao) const {
        return {.form = form_,
                .avulsa = avulsa_,
                .itens = itens_,
                .totais = cursor_->totais,
                .inicio = inicio_,
                .ocasiao = ocasiao,
                .nota = nota_};
    }

    // Reads the row the query stands on at the moment of the call, not a remembered one.
    std::string campo(const char* nome) const { return itens_.FieldByName(nome).AsString(); }
    // Compared for exact equality, which works because both sides are read from the same column
    // without arithmetic.
    double nota_da_linha() const { return itens_.FieldByName("NOTAS").AsFloat(); }

    const LayoutPadrao& layout_;
    const ObservacaoPadrao& obs_;
    // One of form_ and avulsa_ is null for the object's whole life; code shared by both forms
    // tests form_ before using it.
    TF_CertificadoInspecao* form_;
    TF_CertificadoInspecaoAvulsa* avulsa_;
    data::TQuery& itens_;
    forms::TMemo& memo_;
    // Must be declared before impressoras_, which is initialized from its address.
    charprint::TRDprint& impressora_;
    const impressao::Impressoras impressoras_;
    const bool por_nota_;
    // Empty until the start values are ready. Its footer callbacks hold this object's address, so
    // the object must stay in place while the cursor lives.
    std::optional<CursorPagina> cursor_;
    InicioPadrao inicio_;

    double nota_ = 0;        // the invoice in print
    int itens_da_nota_ = 0;  // its item lines printed so far
    std::string texto_observacao_;  // the observation text of the start (texto_da_fonte)
    std::string bloco_;
    // Zero means no block, and nothing is then printed for it.
    int linhas_bloco_ = 0;
};

}  // namespace

// The temporary lives until imprimir() returns, which covers each use of the callbacks that point
// to it.
void ImprimePadrao(TF_CertificadoInspecao& form, const LayoutPadrao& layout) {
    DocumentoPadrao(layout, &form, nullptr).imprimir();
}

void ImprimePadrao(TF_CertificadoInspecaoAvulsa& form, const LayoutPadrao& layout) {
    DocumentoPadrao(layout, nullptr, &form).imprimir();
}

}  // namespace certificados
