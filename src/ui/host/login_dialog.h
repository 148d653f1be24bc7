/*
 * Declares the modal form that collects a Login; its field pointers are children of the dialog,
 * which deletes them with itself.
 */
#pragma once
#include <QDialog>

#include "ui/host/host_hooks.h"

class QLineEdit;
class QLabel;

namespace host {

// Operator, password and branch.
class LoginDialog : public QDialog {
 public:
  explicit LoginDialog(QWidget* parent = nullptr);
  Login Value() const;
  void Prefill(const Login& login);
  void ShowError(const QString& text);

 private:
  QLineEdit* operador_;
  QLineEdit* senha_;
  QLineEdit* filial_;
  QLabel* error_;
};

}  // namespace host
