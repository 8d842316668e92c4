#pragma once
#include <string>

// Packs a file or a directory tree into a zip archive and unpacks one, optionally with a
// password (AES-256 entry encryption). Every operation gives true on success and false on any
// failure; none throws. An empty password means none.
class ZipHelper {
public:
    // A directory goes to ZipDirectory, a file to ZipFile; anything else gives false.
    static bool Zip(const std::string& fileToZip, const std::string& zipedFile, const std::string& password = {});
    // Entries named by their path below the directory, with '/' between folders.
    static bool ZipDirectory(const std::string& sourceFilePath, const std::string& destinationZipFilePath,
                             const std::string& password = {});
    // One entry named by the file's name alone.
    static bool ZipFile(const std::string& fileToZip, const std::string& zipedFile, const std::string& password = {});
    // Creates the target folder when missing. An entry whose name would lead outside the
    // target folder stops the unpacking with false; files written until then stay.
    static bool UnZip(const std::string& fileToUnZip, const std::string& zipedFolder, const std::string& password = {});

    static constexpr int CompressionLevel = 6;
    static constexpr size_t CopyBufferSize = 2048;
};
