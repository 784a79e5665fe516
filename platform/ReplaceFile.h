#pragma once

// Replacing a whole file so that a reader finds either the old file or the new one, never a mix,
// a short file or an empty one: the settings file and the layout files are written this way.

#include <QByteArray>
#include <QString>

#include <stdexcept>

class FileReplaceError : public std::runtime_error {
public:
    enum class Stage {
        Create,  // no new file could be made beside the old one
        Write,   // the new content could not be written, synced or put in place
    };
    FileReplaceError(Stage stage, bool replaced, const QString& reason);

    Stage WhatFailed() const { return stage_; }
    // Only the folder's sync failed: the new file is already in place.
    bool Replaced() const { return replaced_; }
    // The system's words for the failure, e.g. "No space left on device".
    const QString& Reason() const { return reason_; }

private:
    Stage stage_;
    bool replaced_;
    QString reason_;
};

// Writes content to a new file beside fileName, syncs it, renames it over fileName and syncs the
// folder. A symbolic link is kept: the file it points to is replaced. The new file gets the old
// one's permissions. On any failure before the rename the old file is untouched and the new one
// is removed; throws FileReplaceError.
void ReplaceFile(const QString& fileName, const QByteArray& content);
