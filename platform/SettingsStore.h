#pragma once
#include <QString>

#include <memory>

class QSettings;

namespace Jobvane::Platform {

// The app's small store of values kept between launches (user defaults), one INI file.
// Every read and write goes to the store; the store writes itself to disk on its own.
// Secrets never go here: they belong in the CredentialStore.
class SettingsStore {
public:
    explicit SettingsStore(const QString& filePath);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store of the app: JOBVANE_SETTINGS_PATH when set, else the user's configuration folder.
    static SettingsStore& Standard();
    // Points the standard store at another file (tests, a second profile); takes effect at once.
    static void SetStandardPath(const QString& filePath);

    QString FilePath() const;

    // A null text when nothing is stored under the key.
    QString StringForKey(const QString& key) const;
    // A null text removes the key, so it reads back as null.
    void SetString(const QString& key, const QString& value);
    // False when nothing is stored.
    bool BoolForKey(const QString& key) const;
    void SetBool(const QString& key, bool value);
    bool Contains(const QString& key) const;
    void RemoveObject(const QString& key);
    // Writes pending changes to disk now.
    void Synchronize();

private:
    std::unique_ptr<QSettings> Settings_;
};

} // namespace Jobvane::Platform
