/*
 * Gives each test its own scratch folder with an engine on top, and finds the source and build
 * trees from the environment or, failing that, from compiled-in paths.
 */
#include "TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <random>

#include <unistd.h>

namespace kdvtest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates programs running in parallel, the counter separates folders within
    // one program, and the random part helps when an old folder survives under a reused id.
    const auto name = "kdv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                      std::to_string(rd() % 1000000);
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::filesystem::remove_all(path_, ec);
}

EngineFixture::EngineFixture() {
    platform::engine::Engine::Options options;
    options.persistentDataPath = (dir.path() / "persistent").string();
    options.streamingAssetsPath = (dir.path() / "streaming").string();
    std::filesystem::create_directories(options.persistentDataPath);
    std::filesystem::create_directories(options.streamingAssetsPath);
    engine = std::make_unique<platform::engine::Engine>(options);
}

std::filesystem::path SourceDir() {
    const char* v = std::getenv("KDV_SOURCE_DIR");
    return v ? v : KDV_TEST_SOURCE_DIR;
}
std::filesystem::path BuildDir() {
    const char* v = std::getenv("KDV_BUILD_DIR");
    return v ? v : KDV_TEST_BUILD_DIR;
}

}  // namespace kdvtest
