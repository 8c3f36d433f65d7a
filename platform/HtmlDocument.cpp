#include "platform/HtmlDocument.h"

namespace Jobvane::Platform {

HtmlDocument::HtmlDocument(QObject* parent) : QTextDocument(parent) {
    // A document asks its provider (else the application-wide one) when loadResource has nothing:
    // this one has nothing either.
    setResourceProvider([](const QUrl&) { return QVariant(); });
}

QVariant HtmlDocument::loadResource(int, const QUrl& name) {
    // Never the base class: it reads local files and asks a parent text browser for the rest.
    Refused_.append(name);
    return {};
}

} // namespace Jobvane::Platform
