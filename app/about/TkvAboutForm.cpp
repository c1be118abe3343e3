#include "app/about/TkvAboutForm.h"

TkvAboutForm::TkvAboutForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TkvAboutForm");
  setWindowTitle("About Kelvane");
}
