// The print commands' preview window: the job's sheets one page at a time,
// drawn by the printer kit's own renderer, one document per printer
// component, driven with Qt's test events.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <string>

#include "host/visualizacao_impressao.hpp"
#include "platform/charprint/render.hpp"

namespace {

// Builds a document whose sheets can't be mistaken for one another: sheet i carries its number in
// the text and has that text on row 2 * i, so sheet 3 is written on row 6. A picture of the wrong
// page therefore fails the comparison. With 33 rows to a sheet, paginas can go up to 16 before the
// text would fall off the end.
charprint::Documento Documento(const std::string& impressora, int paginas, int colunas) {
    charprint::Documento doc;
    doc.impressora = impressora;
    for (int i = 1; i <= paginas; ++i) {
        charprint::Pagina folha(charprint::Geometria{33, colunas});
        folha.escrever(2 * i, 3, "FOLHA " + std::to_string(i) + " DE " + impressora,
                       charprint::TFonte{charprint::TTipoFonte::normal});
        doc.paginas.push_back(folha);
    }
    return doc;
}

// Takes the pixmap held by the label rather than a grab of the screen, so the window's size and
// borders play no part in the comparison.
QImage Mostrada(const host::VisualizacaoImpressao& janela) { return janela.folha->pixmap().toImage(); }

// The expected picture goes through a PNG on disk. QImage has read the file by the time the return
// ends, and only then does pasta remove its directory.
QImage DesenhadaPeloKit(const charprint::Pagina& pagina) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("p.png");
    charprint::desenhar_png(pagina, arquivo.toStdString());
    return QImage(arquivo);
}

TEST(VisualizacaoImpressao, WalksThePagesOfEachDocumentAsThePrinterKitDrawsThem) {
    charprint::Impressao job;
    job.documentos = {Documento("RDprint1", 3, 80), Documento("RDprint2", 1, 136)};
    host::VisualizacaoImpressao janela(job, "ex_teste");
    janela.show();

    EXPECT_EQ(janela.situacao->text().toStdString(), "Página 1 de 3");
    EXPECT_FALSE(janela.anterior->isEnabled());
    EXPECT_TRUE(janela.documentos->isEnabled());
    // QImage equality also looks at the pixel format, which may differ between a pixmap and a
    // loaded PNG, so both sides are brought to RGB32 first.
    EXPECT_EQ(Mostrada(janela).convertToFormat(QImage::Format_RGB32),
              DesenhadaPeloKit(job.documentos[0].pagina(1)).convertToFormat(QImage::Format_RGB32));

    QTest::mouseClick(janela.proxima, Qt::LeftButton);
    QTest::mouseClick(janela.proxima, Qt::LeftButton);
    EXPECT_EQ(janela.situacao->text().toStdString(), "Página 3 de 3");
    EXPECT_FALSE(janela.proxima->isEnabled());
    EXPECT_EQ(Mostrada(janela).convertToFormat(QImage::Format_RGB32),
              DesenhadaPeloKit(job.documentos[0].pagina(3)).convertToFormat(QImage::Format_RGB32));
    QTest::mouseClick(janela.anterior, Qt::LeftButton);
    EXPECT_EQ(janela.Pagina(), 2);

    // The other component's document starts on its first page; its wider
    // sheet gives a wider picture.
    const int largura_80 = Mostrada(janela).width();
    // The window stands on page 2 of 3 at this point, so a page number carried over would lie
    // beyond this one-page document.
    janela.documentos->setCurrentIndex(1);
    EXPECT_EQ(janela.situacao->text().toStdString(), "Página 1 de 1");
    EXPECT_FALSE(janela.anterior->isEnabled());
    EXPECT_FALSE(janela.proxima->isEnabled());
    EXPECT_GT(Mostrada(janela).width(), largura_80);

    QTest::mouseClick(janela.fechar, Qt::LeftButton);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Accepted);
}

// With no documents there is no page to show, so the message takes the place of the page count and
// the document list is disabled along with both page buttons.
TEST(VisualizacaoImpressao, AJobThatPrintedNothingSaysSo) {
    host::VisualizacaoImpressao janela(charprint::Impressao{}, "ex_teste");
    EXPECT_EQ(janela.situacao->text().toStdString(), "O trabalho não imprimiu nada.");
    EXPECT_FALSE(janela.anterior->isEnabled());
    EXPECT_FALSE(janela.proxima->isEnabled());
    EXPECT_FALSE(janela.documentos->isEnabled());
}

}  // namespace
