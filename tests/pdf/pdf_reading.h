#pragma once
// Reading PDF printouts back with poppler's tools: the words with their boxes (pdftotext -bbox),
// the page count and size (pdfinfo), the fonts (pdffonts), the text of a page.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tallybook::test {

// A command's standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    ::pclose(pipe);
    return out;
}

inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

struct PdfWord {
    int page = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
    std::string text;  // UTF-8
};

inline std::string Unescaped(std::string s) {
    const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                                           {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto& [from, to] : entities) {
        for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::string(from).size(), to);
    }
    return s;
}

inline double Attribute(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + "=\"");
    if (at == std::string::npos) return -1;
    return std::stod(line.substr(at + name.size() + 2));
}

inline std::vector<PdfWord> ReadWords(const std::filesystem::path& pdf) {
    std::vector<PdfWord> words;
    const std::string xml = CommandOutput("pdftotext -bbox " + Quoted(pdf) + " - 2>/dev/null");
    int page = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = xml.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = xml.substr(start, end - start);
        if (line.find("<page ") != std::string::npos) ++page;
        const std::size_t open = line.find("<word ");
        if (open == std::string::npos) continue;
        PdfWord w;
        w.page = page;
        w.xMin = Attribute(line, "xMin");
        w.yMin = Attribute(line, "yMin");
        w.xMax = Attribute(line, "xMax");
        w.yMax = Attribute(line, "yMax");
        const std::size_t textStart = line.find('>', open) + 1;
        w.text = Unescaped(line.substr(textStart, line.find("</word>") - textStart));
        words.push_back(w);
    }
    return words;
}

// The words of a page joined by single blanks, in the order pdftotext reads them.
inline std::string PageWords(const std::vector<PdfWord>& words, int page) {
    std::string text;
    for (const PdfWord& w : words) {
        if (w.page != page) continue;
        if (!text.empty()) text += ' ';
        text += w.text;
    }
    return text;
}

inline std::string PdfInfo(const std::filesystem::path& pdf, const std::string& field) {
    const std::string info = CommandOutput("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
    const std::size_t at = info.find(field + ":");
    if (at == std::string::npos) return "";
    const std::size_t valueStart = info.find_first_not_of(' ', at + field.size() + 1);
    return info.substr(valueStart, info.find('\n', valueStart) - valueStart);
}

inline int PageCount(const std::filesystem::path& pdf) {
    const std::string pages = PdfInfo(pdf, "Pages");
    return pages.empty() ? -1 : std::stoi(pages);
}

// The fonts of a document as pdffonts lists them: each font's name and whether it is embedded.
struct PdfFont {
    std::string name;
    bool embedded = false;
};

inline std::vector<PdfFont> ReadFonts(const std::filesystem::path& pdf) {
    std::vector<PdfFont> fonts;
    const std::string table = CommandOutput("pdffonts " + Quoted(pdf) + " 2>/dev/null");
    std::size_t start = 0;
    int lineNumber = 0;
    for (std::size_t end; (end = table.find('\n', start)) != std::string::npos; start = end + 1, ++lineNumber) {
        if (lineNumber < 2) continue;  // the heading and its rule
        const std::string line = table.substr(start, end - start);
        PdfFont f;
        f.name = line.substr(0, line.find(' '));
        // The columns after the name: type (one or two words), encoding, emb, sub, uni, object.
        std::vector<std::string> fields;
        std::size_t at = 0;
        while (at < line.size()) {
            const std::size_t first = line.find_first_not_of(' ', at);
            if (first == std::string::npos) break;
            const std::size_t last = line.find(' ', first);
            fields.push_back(line.substr(first, last - first));
            at = last == std::string::npos ? line.size() : last;
        }
        if (fields.size() >= 6) f.embedded = fields[fields.size() - 5] == "yes";
        fonts.push_back(f);
    }
    return fonts;
}

// What poppler says on its error output while reading a document through: its information,
// fonts and text, and its first page drawn (which reads the embedded font programs). Empty for
// a sound file.
inline std::string PopplerComplaints(const std::filesystem::path& pdf) {
    const std::string rendered = (pdf.parent_path() / "rendered").string();
    std::string complaints;
    for (const std::string& command :
         {"pdfinfo " + Quoted(pdf), "pdffonts " + Quoted(pdf), "pdftotext " + Quoted(pdf) + " -",
          "pdftoppm -r 30 -f 1 -l 1 -png " + Quoted(pdf) + " '" + rendered + "'"}) {
        complaints += CommandOutput(command + " 2>&1 >/dev/null");
    }
    for (const auto& entry : std::filesystem::directory_iterator(pdf.parent_path())) {
        if (entry.path().filename().string().starts_with("rendered")) std::filesystem::remove(entry.path());
    }
    return complaints;
}

// The PDFs of a printouts folder, oldest name first; every other file in it too, for a test that
// wants to see nothing else was left there.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tallybook::test
