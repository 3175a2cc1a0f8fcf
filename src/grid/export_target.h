#pragma once
#include <QFile>
#include <QString>
#include <string>

namespace worvanta::grid {

// The file an export writes: a new file beside the chosen one, created
// exclusively under a name no other file has, that takes the chosen file's
// place only when it is complete (os::putFileInPlace). Until then an earlier
// file of that name stays as it was; the new file is removed when the
// export fails or is cancelled.
class ExportTarget {
public:
    // Throws AppError in the user's words when the new file cannot be made.
    explicit ExportTarget(const QString& fileName);
    ~ExportTarget();
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    const QString& fileName() const { return fileName_; }
    const QString& partFile() const { return partFile_; }
    // Open for writing until closed; a library that writes by name gets the
    // part file closed and empty.
    QFile& file() { return file_; }
    void closeForLibrary() { file_.close(); }

    // Throws AppError when the file cannot be written whole.
    void write(const char* data, std::size_t size);
    // Puts the finished file in the chosen file's place. Throws AppError.
    void commit();

    // The ends of the messages: what became of the chosen file.
    std::string keptText() const;
    std::string cancelledMessage() const;  // stopped before the file was complete
    std::string discardedMessage() const;  // complete, but the cancel came first
    [[noreturn]] void failWriting() const;

private:
    QString fileName_;
    QString partFile_;
    QFile file_;
    bool hadEarlierFile_ = false;
    bool committed_ = false;
};

}  // namespace worvanta::grid
