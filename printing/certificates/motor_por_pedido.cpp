#include "printing/certificates/motor_por_pedido.hpp"

#include "core/shared/rotinas.hpp"
#include "platform/rtl/format.hpp"
#include "platform/rtl/strutils.hpp"
#include "printing/certificates/consultas_certificado.hpp"
#include "printing/certificates/observacao_por_pedido.hpp"

namespace certificados {
namespace {

using charprint::TFonte;
using charprint::TTipoFonte;

constexpr int kLarguraPeso = 15;
constexpr int kLarguraQuantidade = 10;
constexpr int kLarguraCidade = 30;

class DocumentoPorPedido {
public:
    DocumentoPorPedido(TF_CertificadoInspecao& form, const LayoutPorPedido& layout)
        : f_(form), layout_(layout), regras_(layout.regras), itens_(*form.Q_ItensImpressao) {}

    void imprimir() {
        escolher_geometria();
        iniciar();
        imprimir_itens();
        completar_ultima_pagina();
        rodape(OcasiaoRodape::Final);
    }

private:
    // The order on which the items stand when the layout is called decides
    // the geometry of the whole document.
    void escolher_geometria() {
        const auto comestivel = ComestivelDoPedido(campo("SEQUENCIAL_PEDIDO").AsInteger());
        if (!comestivel) NaoHaProdutosParaImprimir();
        g_ = *comestivel == 1 ? &layout_.comestivel : &layout_.outra;
    }

    void iniciar() {
        cur_ = g_->primeira_linha;
        itens_.First();
        consignatario_ = digitado_ou(f_.edit_consignatario->Text(), "CONSIGNATARIO");
        embarcador_ = digitado_ou(f_.edit_embarcador->Text(), "EMBARCADOR");
        remetente_ = digitado_ou(f_.edit_remetente->Text(), "REMETENTE");
        const rtl::TDateTime digitada = f_.edit_data_emissao->Date();
        if (digitada > 0) emissao_ = digitada;
        else if (regras_.data_padrao == DataEmissaoPadrao::PrimeiraLinha) emissao_ = campo("DATA_EMISSAO").AsDateTime();
        else emissao_ = rtl::Date();
        observacao_ = observacao_da_linha();
        const ReservaObservacao reserva = ReservaDaObservacao(rtl::Length(observacao_), g_->primeira_linha,
                                                              g_->linhas_por_pagina, regras_.largura_fatia);
        k_ = reserva.linhas;
        fill_ = reserva.ultima_enchimento;
    }

    void imprimir_itens() {
        const int bloco_primeira_pagina = g_->linhas_por_pagina - k_;
        while (!itens_.Eof()) {
            ++count_;
            MarcaLotesDoItem(campo("SEQUENCIAL_PEDIDO").AsInteger(), campo("SEQUENCIAL_PRODUTO").AsInteger(),
                             TipoDocumento(f_), f_.NumeroDocumento, regras_.etiqueta_programa);
            if (cur_ == fim_da_area()) {
                rodape(OcasiaoRodape::QuebraItens);
                nova_pagina();
            }
            linha_de_item();
            itens_.Next();
            ++cur_;
            f_.VerificaDiversos();
            if (count_ == bloco_primeira_pagina && !observacao_.empty())
                while (cur_ < fim_da_area()) imprimir(cur_++, g_->coluna_observacao, fatia());
        }
    }

    // Below the last item line: filler lines down to the block, then the
    // observation, continued on new pages while it does not fit.
    void completar_ultima_pagina() {
        if (count_ != g_->linhas_por_pagina - k_) observacao_ = observacao_da_linha();
        while (!observacao_.empty() || cur_ < fim_da_area()) {
            if (cur_ == fim_da_area()) {
                rodape(OcasiaoRodape::QuebraObservacao);
                nova_pagina();
                if (k_ > 0) fill_ = fim_da_area() - 1 - k_;
            } else if (cur_ <= fill_) {
                imprimir(cur_++, g_->coluna_observacao, Rotinas::ReplicaCaractere('x', regras_.largura_fatia));
            } else {
                imprimir(cur_++, g_->coluna_observacao, fatia());
            }
        }
    }

    void linha_de_item() {
        const double peso = campo("PESO").AsFloat();
        const double quantidade = campo("QUANTIDADE").AsFloat();
        imprimir(cur_, g_->item.descricao, campo("DESCRICAO").AsString());
        imprimir(cur_, g_->item.peso, Rotinas::AlinhaDireita(rtl::FormatFloat(",0.000", peso), kLarguraPeso));
        imprimir(cur_, g_->item.quantidade,
                 Rotinas::AlinhaDireita(rtl::FormatFloat(",0.00", quantidade), kLarguraQuantidade));
        imprimir(cur_, g_->item.natureza, campo("NATUREZA_VOLUME").AsString());
        peso_pagina_ += peso;
        quantidade_pagina_ += quantidade;
    }

    void rodape(OcasiaoRodape ocasiao) {
        const LinhasRodape& r = g_->rodape;
        const bool desdobramento = f_.CheckBox2->Checked();
        // Prints one footer value at its place, or where an exception of the
        // layout moves it on this occasion.
        auto colocar = [&](CampoRodape campo, int linha, int coluna, const std::string& texto,
                           bool valor_da_linha = true) {
            for (const ExcecaoRodape& e : g_->excecoes) {
                if (e.ocasiao != ocasiao || e.campo != campo || (e.so_valor_da_linha && !valor_da_linha)) continue;
                coluna = e.coluna;
                if (e.linha != 0) linha = e.linha;
                break;
            }
            imprimir(linha, coluna, texto);
        };

        // line 1: invoices, series, page totals, degrees
        const std::string notas = f_.edit_notas->Text();
        colocar(CampoRodape::Notas, r.linha_notas, r.notas, notas.empty() ? campo("NOTAS").AsString() : notas);
        colocar(CampoRodape::Serie, r.linha_notas, r.serie, f_.edSerie->Text());
        colocar(CampoRodape::PesoPagina, r.linha_notas, r.peso,
                Rotinas::AlinhaDireita(rtl::FormatFloat(",0.000", peso_pagina_), kLarguraPeso));
        colocar(CampoRodape::QuantidadePagina, r.linha_notas, r.quantidade,
                Rotinas::AlinhaDireita(rtl::FormatFloat(",0.00", quantidade_pagina_), kLarguraQuantidade));
        if (f_.edGrau1->Text() != "0")
            colocar(CampoRodape::Graus, r.linha_notas, r.graus, f_.edGrau1->Text() + " " + f_.edGrau2->Text());

        // line 2: boarding point, position S
        colocar(CampoRodape::PontoEmbarque, r.linha_embarque, r.ponto_embarque,
                desdobramento ? f_.edtPontoEmbarque->Text() : campo("PONTO_EMBARQUE").AsString());
        colocar(CampoRodape::PosicaoS, r.linha_embarque, r.posicao_s,
                desdobramento ? f_.edtRemetente->Text() : parte(regras_.posicao_s));

        // line 3: brand, consignee (typed, else "DIVERSOS", else the one taken at the start)
        colocar(CampoRodape::Marca, r.linha_marca, r.marca,
                desdobramento ? f_.edtMarca->Text() : campo("MARCA").AsString());
        {
            const std::string digitado = f_.edit_consignatario->Text();
            std::string texto = !digitado.empty() ? digitado : f_.ImprimeDiversos ? "DIVERSOS" : consignatario_;
            if (regras_.limite_consignatario > 0)
                texto = rtl::Copy(texto, 1, static_cast<std::ptrdiff_t>(regras_.limite_consignatario));
            colocar(CampoRodape::Consignatario, r.linha_marca, r.consignatario, texto, digitado.empty());
        }

        // line 4: origin establishment, position H
        colocar(CampoRodape::Origem, r.linha_origem, r.origem,
                desdobramento ? f_.edtEstabelecimentoOrigem->Text() : origem());
        colocar(CampoRodape::PosicaoH, r.linha_origem, r.posicao_h,
                desdobramento ? f_.edtEmbarcador->Text() : parte(regras_.posicao_h));

        // line 5: vehicle plate, destination (typed, else "DIVERSOS", else the row's)
        colocar(CampoRodape::Placa, r.linha_placa, r.placa, "ROD: " + campo(regras_.campo_placa).AsString());
        {
            const std::string digitado = f_.edit_destino->Text();
            const std::string texto = !digitado.empty()    ? digitado
                                      : f_.ImprimeDiversos ? std::string("DIVERSOS")
                                                           : campo("DESTINO").AsString();
            colocar(CampoRodape::Destino, r.linha_placa, r.destino, texto, digitado.empty());
        }

        // line 6: seal time, seal number
        const rtl::TDateTime hora = f_.AdrockDateTimeEdit3->Time();
        colocar(CampoRodape::HoraLacre, r.linha_lacre, r.hora_lacre,
                hora != 0 ? rtl::TimeToStr(hora) : regras_.hora_lacre_zero);
        colocar(CampoRodape::NumeroLacre, r.linha_lacre, r.numero_lacre, campo("NUMERO_LACRE").AsString());

        // line 7: copies
        const double vias = f_.edVias->Value();
        if (vias > 0) colocar(CampoRodape::Vias, r.linha_vias, r.vias, rtl::FormatFloat("00", vias));

        // line 8: place and date
        Rotinas::TDataHora partes{};
        Rotinas::DecodificaDataHora(partes, emissao_);
        colocar(CampoRodape::Cidade, r.linha_data, r.cidade,
                Rotinas::AlinhaDireita(f_.Q_Empresa->FieldByName("CIDADE").AsString(), kLarguraCidade));
        colocar(CampoRodape::Dia, r.linha_data, r.dia, rtl::FormatDateTime("dd", emissao_));
        colocar(CampoRodape::Mes, r.linha_data, r.mes, Rotinas::NomeMes(partes.Mes));
        colocar(CampoRodape::Ano, r.linha_data, r.ano, rtl::FormatDateTime(regras_.formato_ano, emissao_));
    }

    std::string origem() const {
        const std::string estabelecimento = campo("ESTABELECIMENTO_ORIGEM").AsString();
        if (!estabelecimento.empty()) return estabelecimento;
        if (!rtl::Trim(f_.EdtSIF->Text()).empty()) return "SIF - " + f_.EdtSIF->Text();
        return "SIF - " + campo("SIF").AsString();
    }

    const std::string& parte(Parte p) const { return p == Parte::Remetente ? remetente_ : embarcador_; }

    void nova_pagina() {
        f_.RDprint1->Novapagina();
        cur_ = g_->primeira_linha;
        peso_pagina_ = 0;
        quantidade_pagina_ = 0;
    }

    // Memo1's text and the row's certificate observation, joined by a blank.
    std::string observacao_da_linha() const {
        return rtl::Trim(rtl::Trim(f_.Memo1->Text()) + " " + campo("OBSERVACAO_CERTIFICADO").AsString());
    }

    std::string digitado_ou(const std::string& digitado, const char* coluna) const {
        return rtl::Trim(digitado).empty() ? campo(coluna).AsString() : digitado;
    }

    std::string fatia() { return ProximaFatia(observacao_, regras_.largura_fatia, f_); }
    int fim_da_area() const { return g_->primeira_linha + g_->linhas_por_pagina; }
    data::TField& campo(const std::string& nome) const { return itens_.FieldByName(nome); }

    void imprimir(int linha, int coluna, const std::string& texto) {
        if (texto.empty()) return;
        f_.RDprint1->ImpF(linha, coluna, texto, TFonte{TTipoFonte::comp17}, charprint::TColor::clNone);
    }

    TF_CertificadoInspecao& f_;
    const LayoutPorPedido& layout_;
    const RegrasPorPedido& regras_;
    data::TQuery& itens_;
    const GeometriaPorPedido* g_ = nullptr;

    int cur_ = 0;    // row the next line prints on
    int count_ = 0;  // item rows printed in the whole document
    int k_ = 0;      // rows reserved for the observation block
    int fill_ = 0;   // last row that takes a filler line
    double peso_pagina_ = 0;
    double quantidade_pagina_ = 0;
    std::string observacao_;
    std::string consignatario_, embarcador_, remetente_;
    rtl::TDateTime emissao_ = 0;
};

}  // namespace

void ImprimePorPedido(TF_CertificadoInspecao& form, const LayoutPorPedido& layout) {
    DocumentoPorPedido(form, layout).imprimir();
}

}  // namespace certificados
