// The shared library as its users load it: by dlopen, finding libNVNetwork.so beside itself, with
// the network library's entry functions reachable through it and its own classes hidden.
#include <QByteArray>
#include <QTest>

#include <dlfcn.h>

class tst_SdkLibrary : public QObject
{
    Q_OBJECT

private slots:
    void loadsBesideTheNetworkLibrary()
    {
        void *library = dlopen(NVSDK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        // Resolved through the library's own dependency, found by its DT_RPATH.
        QVERIFY(dlsym(library, "create_network_mgr"));
        for (const char *hidden : {"_ZN8clsNVSDKC1Ej",
                                   "_ZN8clsNVSDK10RequestCmdEiSt3mapINSt7__cxx1112basic_"
                                   "stringIcSt11char_traitsIcESaIcEEES6_St4lessIS6_ESaISt4pairIKS6_"
                                   "S6_EEEPvSE_",
                                   "_ZN16clsDeviceManager12createDeviceESt3mapINSt7__cxx1112basic_stringIcSt11char_"
                                   "traitsIcESaIcEEES6_St4lessIS6_ESaISt4pairIKS6_S6_EEE",
                                   "_ZN9clsRandom11GetInstanceEv"})
            QVERIFY2(!dlsym(library, hidden), hidden);
        dlclose(library);
    }
};

QTEST_GUILESS_MAIN(tst_SdkLibrary)
#include "tst_sdklibrary.moc"
