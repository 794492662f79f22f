#include "TWebBrowser.h"

TWebBrowser::TWebBrowser(QWidget* parent, std::string_view) : QWidget(parent) {}
TWebBrowser::~TWebBrowser() = default;
void TWebBrowser::Navigate(const std::u16string&) {}
void TWebBrowser::DocumentWrite(std::string_view) {}
void TWebBrowser::DocumentWriteByRef(std::string&) {}
