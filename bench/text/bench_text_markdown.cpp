// Render throughput of card descriptions, beside md4c's own HTML renderer on the same input.
#include "PNPAssetManager.h"
#include "PNPMarkdown.h"

#include <benchmark/benchmark.h>
#include <md4c-html.h>

using namespace Qt::StringLiterals;

namespace {

// A description as members write them: headings, lists, emphasis, links, code and quotes.
const QByteArray &descriptionSection()
{
    // One section of mixed Markdown constructs. Every size repeats it, so the small and large
    // inputs hold the same constructs in the same proportions.
    static const QByteArray section = R"(## Release checklist

Before the **release** we go through the list with the *whole* team. See
[the board](https://pinora.example/b/5f0c1a2b3c4d5e6f7a8b9c0d/release) and the
<https://pinora.example/c/Ab12Cd34> card for details; ask me@pinora.example otherwise.

1. Freeze the `main` branch
2. Run the **full** test suite, including the _slow_ ones
3. Write the release notes
   - features
   - fixes, with links like [#1234](https://tracker.example/1234)
4. Tag and publish

> Remember: a release on Friday is a release on Saturday.

    ./scripts/release --tag v1.2.3 --notes notes.md

Some inline <b>HTML</b> that shows as text, an entity &amp; a line  
break, and an image ![diagram](https://pinora.example/i/diagram.png "Flow").

---

)";
    return section;
}

// The input is `sections` copies of the section, for example 256 copies for the large case.
QByteArray input(int sections)
{
    return descriptionSection().repeated(sections);
}

// Throughput is the iteration count times the UTF-8 size of the input, so all four benchmarks
// report comparable bytes per second.
void bytesProcessed(benchmark::State &state, qsizetype size)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

void htmlFromMarkdown(benchmark::State &state)
{
    // Converting before the loop keeps the UTF-8 to UTF-16 conversion out of the timed work. The
    // byte count is still taken in UTF-8 so it matches the other benchmarks.
    const QString markdown = QString::fromUtf8(input(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(PNPMarkdown::htmlFromMarkdown(markdown));
    bytesProcessed(state, markdown.toUtf8().size());
}

void htmlFromMarkdownUtf8(benchmark::State &state)
{
    // The raw bytes go in unconverted, so this benchmark and md4cHtml see identical input.
    const QByteArray markdown = input(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PNPMarkdown::htmlFromMarkdownUtf8(markdown));
    bytesProcessed(state, markdown.size());
}

void md4cHtml(benchmark::State &state)
{
    const QByteArray markdown = input(int(state.range(0)));
    // The lambda captures nothing, so it converts to the plain function pointer md_html takes;
    // `out` is the html buffer passed below.
    const auto append = [](const MD_CHAR *text, MD_SIZE size, void *out) {
        static_cast<QByteArray *>(out)->append(text, qsizetype(size));
    };
    for (auto _ : state) {
        QByteArray html;
        // Reserves about 1.25 times the input plus 64 bytes before rendering; for 1,024 bytes of
        // Markdown that is 1,344 bytes.
        html.reserve(markdown.size() + markdown.size() / 4 + 64);
        // MD_FLAG_NOHTML makes md4c treat raw HTML as text, and the output arrives in pieces
        // through the append callback.
        md_html(markdown.constData(), MD_SIZE(markdown.size()), append, &html, MD_FLAG_NOHTML, 0);
        benchmark::DoNotOptimize(html);
    }
    bytesProcessed(state, markdown.size());
}

void htmlForCardDescription(benchmark::State &state)
{
    const QString markdown = QString::fromUtf8(input(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(PNPAssetManager::htmlForCardDescription(markdown, {}, u"phone"_s));
    bytesProcessed(state, markdown.toUtf8().size());
}

} // namespace

// 1 section is a typical description (under 1 KB); 256 sections are about 200 KB.
BENCHMARK(htmlFromMarkdown)->Arg(1)->Arg(256);
BENCHMARK(htmlFromMarkdownUtf8)->Arg(1)->Arg(256);
BENCHMARK(md4cHtml)->Arg(1)->Arg(256);
BENCHMARK(htmlForCardDescription)->Arg(1)->Arg(256);

// Supplies main, which reads the --benchmark_ flags and runs every registered benchmark.
BENCHMARK_MAIN();
