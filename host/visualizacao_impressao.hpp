#pragma once
// The print commands' preview in a window (--janelas): the sheets of a
// closed job as the printer would put them on paper, drawn by the printer
// kit, one document (printer component) and one page at a time.
#include <memory>
#include <string>

#include <QDialog>

#include "platform/charprint/job.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QTemporaryDir;

namespace host {

class VisualizacaoImpressao : public QDialog {
public:
    // The job is copied: the window may outlive the caller's job.
    VisualizacaoImpressao(charprint::Impressao impressao, const std::string& titulo, QWidget* pai = nullptr);
    ~VisualizacaoImpressao() override;

    int Documento() const { return documento_; }
    int Pagina() const { return pagina_; }
    void MostraDocumento(int indice);
    void MostraPagina(int numero);

    // The widgets, for the window's tests.
    QComboBox* documentos;
    QLabel* folha;
    QLabel* situacao;
    QPushButton* anterior;
    QPushButton* proxima;
    QPushButton* fechar;

private:
    charprint::Impressao impressao_;
    std::unique_ptr<QTemporaryDir> pasta_;
    int documento_ = 0;
    int pagina_ = 0;
};

// Shows the preview of a closed job and returns once the person closed it;
// a job that printed nothing says so in the window.
void MostraVisualizacaoImpressao(const charprint::Impressao& impressao, const std::string& titulo);

}  // namespace host
