// A copy of a whole file over another.
#include <filesystem>

void copyOver(const std::filesystem::path &from, const std::filesystem::path &to) {
    std::filesystem::copy(from, to, std::filesystem::copy_options::overwrite_existing);
}
