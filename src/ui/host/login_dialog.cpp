/*
 * Builds the login form and converts between its fields and a Login. Entrar and Cancelar only end
 * the dialog with accept or reject; nothing is checked against a server here. The caller fills the
 * fields before showing it, adds the last refusal if there was one, and reads the values after an
 * accept.
 */
#include "ui/host/login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace host {

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Contas a Pagar - Entrada"));
  auto* form = new QFormLayout(this);
  operador_ = new QLineEdit(this);
  operador_->setMaxLength(12);
  senha_ = new QLineEdit(this);
  senha_->setEchoMode(QLineEdit::Password);
  filial_ = new QLineEdit(this);
  filial_->setMaxLength(4);
  // Digits only, and fewer than four also pass: "1" is accepted as typed, not padded to "0001".
  filial_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), filial_));
  error_ = new QLabel(this);
  error_->setStyleSheet(QStringLiteral("color: #b00020"));
  error_->setWordWrap(true);
  error_->hide();
  form->addRow(QStringLiteral("Operador"), operador_);
  form->addRow(QStringLiteral("Senha"), senha_);
  form->addRow(QStringLiteral("Filial"), filial_);
  form->addRow(error_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Entrar"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setMinimumWidth(340);
}

// " demo " comes back as "DEMO"; the password is taken exactly as typed, since spaces and case may
// belong to it.
Login LoginDialog::Value() const {
  return {operador_->text().trimmed().toUpper().toStdString(), senha_->text().toStdString(),
          filial_->text().trimmed().toStdString()};
}

void LoginDialog::Prefill(const Login& login) {
  operador_->setText(QString::fromStdString(login.operador));
  filial_->setText(QString::fromStdString(login.filial));
  (login.operador.empty() ? operador_ : senha_)->setFocus();
}

// Call it after Prefill, so that the focus ends on the emptied password even when the operator is
// blank.
void LoginDialog::ShowError(const QString& text) {
  error_->setText(text);
  error_->show();
  senha_->clear();
  senha_->setFocus();
}

}  // namespace host
