/*
 * Shows a finished print job in a dialog, one document and one page at a time. Choosing a document
 * leads to its first page, and both that and the two page buttons end in MostraPagina, which
 * settles the page number, finds or draws the picture and updates the label and buttons. Pictures
 * are kept in a temporary folder owned by the dialog, so going back to a page loads its file
 * instead of drawing it again.
 */
#include "host/visualizacao_impressao.hpp"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/charprint/render.hpp"

namespace host {

VisualizacaoImpressao::VisualizacaoImpressao(charprint::Impressao impressao, const std::string& titulo, QWidget* pai)
    : QDialog(pai), impressao_(std::move(impressao)), pasta_(std::make_unique<QTemporaryDir>()) {
    setWindowTitle(QString::fromStdString("Visualização da impressão - " + titulo));
    documentos = new QComboBox(this);
    // The combo's positions match those of impressao_.documentos, so its index is used directly as
    // the document's. It is filled before the signals are connected: the first item added changes
    // the current index, while the other widgets don't exist yet.
    for (const charprint::Documento& doc : impressao_.documentos)
        documentos->addItem(QString::fromStdString(doc.impressora));
    anterior = new QPushButton(QString::fromUtf8("< Anterior"), this);
    proxima = new QPushButton(QString::fromUtf8("Próxima >"), this);
    fechar = new QPushButton(QString::fromUtf8("&Fechar"), this);
    situacao = new QLabel(this);
    folha = new QLabel(this);
    folha->setAlignment(Qt::AlignCenter);
    folha->setBackgroundRole(QPalette::Dark);
    auto* rolagem = new QScrollArea(this);
    // The scroll area becomes the label's owner; being resizable, it stretches a small sheet's
    // label to the visible area, where the picture is centred.
    rolagem->setWidget(folha);
    rolagem->setWidgetResizable(true);

    auto* barra = new QHBoxLayout;
    barra->addWidget(documentos);
    barra->addWidget(anterior);
    barra->addWidget(proxima);
    barra->addWidget(situacao, 1);
    barra->addWidget(fechar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(barra);
    coluna->addWidget(rolagem, 1);
    resize(1000, 800);

    connect(documentos, &QComboBox::currentIndexChanged, this, [this](int i) { MostraDocumento(i); });
    connect(anterior, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ - 1); });
    connect(proxima, &QPushButton::clicked, this, [this] { MostraPagina(pagina_ + 1); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    documentos->setEnabled(impressao_.documentos.size() > 1);
    // With no document MostraPagina must not run, as its lookup of document 0 would throw; both
    // page buttons are switched off here instead.
    if (impressao_.documentos.empty()) {
        situacao->setText(QString::fromUtf8("O trabalho não imprimiu nada."));
        anterior->setEnabled(false);
        proxima->setEnabled(false);
    } else {
        // The combo already stands at 0, so no signal will come to show the first sheet.
        MostraDocumento(0);
    }
}

// Defined here because the unique_ptr needs the full QTemporaryDir type, which the header only
// declares. Destroying it removes the folder and its pictures.
VisualizacaoImpressao::~VisualizacaoImpressao() = default;

void VisualizacaoImpressao::MostraDocumento(int indice) {
    if (indice < 0 || indice >= static_cast<int>(impressao_.documentos.size())) return;
    documento_ = indice;
    // When called from code, this fires the combo's signal and enters this method once more; the
    // indices then agree, so it goes no deeper.
    if (documentos->currentIndex() != indice) documentos->setCurrentIndex(indice);
    MostraPagina(1);
}

void VisualizacaoImpressao::MostraPagina(int numero) {
    const charprint::Documento& doc = impressao_.documentos.at(static_cast<std::size_t>(documento_));
    const int total = doc.page_count();
    if (total == 0) {
        pagina_ = 0;
        folha->clear();
        situacao->setText(QString::fromUtf8("Nenhuma página"));
    } else {
        // Clamping needs at least one page, which this branch ensures. With 3 pages, a request for
        // 4 shows 3 and one for 0 shows 1.
        pagina_ = std::clamp(numero, 1, total);
        // Each sheet drawn once, by the same renderer as the job's PNG and PDF.
        const QString arquivo = pasta_->filePath(QString("d%1-p%2.png").arg(documento_).arg(pagina_));
        QPixmap imagem;
        // A failed load is taken to mean the page hasn't been drawn yet; only a second failure,
        // after drawing, is an error.
        if (!imagem.load(arquivo)) {
            charprint::desenhar_png(doc.pagina(pagina_), arquivo.toStdString());
            if (!imagem.load(arquivo)) throw std::runtime_error("não foi possível desenhar a página da impressão");
        }
        folha->setPixmap(imagem);
        situacao->setText(QString::fromUtf8("Página %1 de %2").arg(pagina_).arg(total));
    }
    // For a document without pages both comparisons are false (0 > 1 and 0 < 0), so neither button
    // can be pressed.
    anterior->setEnabled(pagina_ > 1);
    proxima->setEnabled(pagina_ < total);
}

void MostraVisualizacaoImpressao(const charprint::Impressao& impressao, const std::string& titulo) {
    VisualizacaoImpressao janela(impressao, titulo);
    janela.exec();
}

}  // namespace host
