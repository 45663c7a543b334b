// Feeds every file of the corpus folders named on the command line once to the fuzz target: the
// corpus run of the regular build, which needs no fuzzing engine.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s corpus-folder...\n", argv[0]);
        return 2;
    }
    for (int index = 1; index < argc; ++index) {
        const QDir folder(QString::fromLocal8Bit(argv[index]));
        const QStringList names = folder.entryList(QDir::Files, QDir::Name);
        // A missing or empty corpus would pass while replaying nothing.
        if (names.isEmpty()) {
            std::fprintf(stderr, "no corpus files in %s\n", argv[index]);
            return 1;
        }
        for (const QString &name : names) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            std::printf("%s\n", qPrintable(name));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        }
        std::printf("replayed %lld files of %s\n", static_cast<long long>(names.size()), argv[index]);
    }
    return 0;
}
