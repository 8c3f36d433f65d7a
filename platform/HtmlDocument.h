#pragma once
// A text document for HTML that comes from elsewhere (the back-end): it renders the markup but
// never loads a resource the HTML names (images, style sheets, files, network addresses). The
// addresses it was asked for are kept, so a caller can see what the markup tried to reach.
#include <QList>
#include <QTextDocument>
#include <QUrl>

namespace Jobvane::Platform {

class HtmlDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit HtmlDocument(QObject* parent = nullptr);

    const QList<QUrl>& RefusedResources() const { return Refused_; }

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QList<QUrl> Refused_;
};

} // namespace Jobvane::Platform
