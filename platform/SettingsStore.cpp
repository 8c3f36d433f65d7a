/*
 * Reads and writes strings and booleans in one INI file through QSettings. The shared store sits
 * in a function-local static that Standard fills on first use and SetStandardPath swaps for
 * another file. Null and empty strings are kept apart in both directions: null means no entry,
 * empty is a stored value.
 */
#include "platform/SettingsStore.h"

#include "platform/PlatformSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace Jobvane::Platform {

namespace {
std::unique_ptr<SettingsStore>& StandardStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

QString DefaultPath() {
    // Set but empty counts the same as unset, which leads to the INI file under the generic
    // configuration folder.
    const QString configured = qEnvironmentVariable(Settings::SettingsPathVariable);
    if (!configured.isEmpty()) return configured;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(
        QStringLiteral("%1/%2.ini")
            .arg(QString::fromUtf8(Settings::SettingsOrganization), QString::fromUtf8(Settings::SettingsApplication)));
}
} // namespace

SettingsStore::SettingsStore(const QString& filePath)
    : Settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() = default;

SettingsStore& SettingsStore::Standard() {
    auto& store = StandardStore();
    if (!store) store = std::make_unique<SettingsStore>(DefaultPath());
    return *store;
}

void SettingsStore::SetStandardPath(const QString& filePath) {
    auto& store = StandardStore();
    // Pending writes reach the old file before its store is destroyed; references taken from
    // Standard() earlier end here, so fetch the store anew rather than keep one.
    if (store) store->Synchronize();
    store = std::make_unique<SettingsStore>(filePath);
}

QString SettingsStore::FilePath() const { return Settings_->fileName(); }

QString SettingsStore::StringForKey(const QString& key) const {
    const QVariant value = Settings_->value(key);
    if (!value.isValid()) return QString();
    QString text = value.toString();
    // Stored empty texts read back empty, not null.
    if (text.isNull()) text = QStringLiteral("");
    return text;
}

void SettingsStore::SetString(const QString& key, const QString& value) {
    if (value.isNull())
        Settings_->remove(key);
    else
        Settings_->setValue(key, value);
}

// INI files hold text, so a value read back from disk is converted: "false", "0" and the empty
// text give false, other text true.
bool SettingsStore::BoolForKey(const QString& key) const { return Settings_->value(key, false).toBool(); }

void SettingsStore::SetBool(const QString& key, bool value) { Settings_->setValue(key, value); }

bool SettingsStore::Contains(const QString& key) const { return Settings_->contains(key); }

void SettingsStore::RemoveObject(const QString& key) { Settings_->remove(key); }

void SettingsStore::Synchronize() { Settings_->sync(); }

} // namespace Jobvane::Platform
