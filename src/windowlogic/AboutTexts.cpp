/*
 * Builds the About window's texts. Four lines are fixed, followed by a contact block and a legal
 * paragraph. The contact block starts with the given version and then has five lines. Three of
 * those five differ between a Linux package and any other distribution: the documentation file,
 * the command-line or manual-page line, and the changes or installation line.
 */
#include "windowlogic/AboutTexts.h"

namespace morvane
{

AboutTexts MakeAboutTexts(std::string_view version, Distribution distribution)
{
    AboutTexts texts;
    texts.productName = "Brisel Hard Disk Encryptor";
    texts.ownership = "Copyright \xc2\xa9 2026 The Morvane developers";
    texts.rights = "Released under the MIT licence (the file LICENSE)";
    texts.author = "Morvane, a desktop folder encryptor";
    // Each fact once: the maker and the licence are told above, the product by its name.
    const bool package = distribution == Distribution::LinuxPackage;
    const char* lines[] = {
        "Source: the Morvane project repository",
        package ? "Documentation: the Help menu and README.md"
                : "Documentation: the Help menu and README.txt",
        package ? "Manual pages: Morvane(1), morvane-cli(1), morvane-setup(1)"
                : "Command line: morvane-cli.exe --help",
        package ? "Changes: the changelog installed with the package"
                : "Installed by: setup.exe from the release zip",
        "Program data: c:\\brisel\\hard and the backup folder",
    };
    // The version comes first, and every line, the last included, ends with CR LF. For a version
    // "x" the block starts "Version x" CR LF and holds six lines in all.
    texts.contact = "Version " + std::string(version) + "\r\n";
    for (const char* line : lines)
        texts.contact += std::string(line) + "\r\n";
    // This paragraph has no line breaks; the label wraps it.
    texts.legal =
        "Morvane is provided \"as is\", without warranty of any kind, express or implied.  In no "
        "event shall the authors be liable for any claim, damages or other liability arising "
        "from its use.  An encrypted folder can be decrypted only with the System that encrypted "
        "it and the same three key components: copy your System to a safe place (System, Copy "
        "System) and keep a note of the key components you use.";
    return texts;
}

} // namespace morvane
