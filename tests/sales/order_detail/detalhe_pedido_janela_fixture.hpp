#pragma once
// The order detail in windows on Qt's offscreen platform: the person's Qt
// user, and typing into the window's field of a control.
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/forms_qt/qt_user.hpp"
#include "tests/sales/order_detail/detalhe_pedido_fixture.hpp"

namespace detalhepedido {

class JanelaDb : public DetalhePedidoDb {
protected:
    void TearDown() override {
        DetalhePedidoDb::TearDown();
        QCoreApplication::processEvents();  // widgets whose delete was deferred
    }
    // Types text key by key into the window's field of control, the focus
    // on it first.
    void Digita(forms::TWinControl& controle, const char* texto) {
        controle.SetFocus();
        user.Sync();
        auto* campo = qobject_cast<QLineEdit*>(user.WidgetOf(controle));
        ASSERT_NE(campo, nullptr);
        campo->selectAll();
        QTest::keyClicks(campo, QString::fromUtf8(texto));
        user.Sync();
    }
    forms_qt::QtUser user;
};

}  // namespace detalhepedido
