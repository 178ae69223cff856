// Writing a PNG reports every way the file can fail to be written.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestGame.h"
#include "platform/render/PixelImage.h"

namespace fp::test {
namespace {

// Noise does not compress: the PNG is larger than the pixels' first few kilobytes.
PixelImage noise(int size) {
  PixelImage img;
  img.width = img.height = size;
  img.rgba.resize(static_cast<size_t>(size * size * 4));
  std::mt19937 rng(1);
  for (auto& b : img.rgba) b = static_cast<std::uint8_t>(rng());
  return img;
}

TEST(ImageWrite, AFolderThatIsMissingOrInTheWayIsAFailure) {
  TempDir dir;
  const PixelImage img = noise(8);
  EXPECT_TRUE(img.writePng((dir.path() / "ok.png").string()));
  EXPECT_FALSE(img.writePng((dir.path() / "missing" / "a.png").string()));
  std::filesystem::create_directory(dir.path() / "taken.png");
  EXPECT_FALSE(img.writePng((dir.path() / "taken.png").string()));
}

// A full disk, as a file size limit: stb's own writer once reported success with the file cut short.
TEST(ImageWrite, ADiskThatFillsUpIsAFailureAndLeavesNoPartFile) {
  TempDir dir;
  const std::string path = (dir.path() / "full.png").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(noise(256).writePng(path) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the write past the limit was reported as a success";
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace fp::test
