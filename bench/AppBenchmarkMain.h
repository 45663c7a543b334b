#pragma once

#include "TestEnvironment.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// A benchmark main for code that needs the application object, in the tests' fixed environment.
#define APP_BENCHMARK_MAIN()                                                                                           \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TestEnvironment::prepareProcess();                                                                             \
        QApplication app(argc, argv);                                                                                  \
        TestEnvironment::prepareApplication();                                                                         \
        benchmark::Initialize(&argc, argv);                                                                            \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }
