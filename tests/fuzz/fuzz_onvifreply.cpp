// Drives libOnvif's readers of device input with arbitrary bytes: the first byte picks the
// answer the reply is read as, the rest is the reply (and, as a second use, a WWW-Authenticate
// value). A reply accepted as an answer must hold that answer element; every reader must take
// what the SOAP reading let through; a chosen Digest challenge must carry a nonce.
#include "OnvifDigest.h"
#include "OnvifReplies.h"
#include "OnvifSoap.h"

#include <QDateTime>

#include <cstdint>
#include <cstdlib>

namespace {

// The position in this table is the case number in the switch below, so the two must stay in step:
// a first byte of 10 gives 10 % 8 = 2, GetServicesResponse, which case 2 reads. The last entry,
// index 7, lands in the default branch.
const char *const kAnswers[] = {"GetSystemDateAndTimeResponse",
                                "GetDeviceInformationResponse",
                                "GetServicesResponse",
                                "GetCapabilitiesResponse",
                                "GetProfilesResponse",
                                "CreatePullPointSubscriptionResponse",
                                "RenewResponse",
                                "PullMessagesResponse"};

// Aborts in every build, unlike assert, which NDEBUG would remove.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// A reader that turns its input down is no failure here; where a result is ignored, the call only
// has to survive the bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a first byte there is nothing to pick by, and size - 1 below would wrap around.
    if (size < 1)
        return 0;
    const int which = data[0] % int(sizeof kAnswers / sizeof kAnswers[0]);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString expected = QLatin1String(kAnswers[which]);

    const OnvifSoap::Reply reply = OnvifSoap::ParseReply(bytes, 200, expected);
    if (reply.code == 0) {
        // Has to come before the switch, where each case dereferences reply.body.
        Check(reply.body && reply.body->name == expected);
        QString error;
        QDateTime a, b;
        switch (which) {
        case 0:
            if (OnvifReplies::ReadSystemDateAndTime(*reply.body, &a, &error))
                Check(a.isValid());
            break;
        case 1: {
            OnvifReplies::DeviceInformation info;
            OnvifReplies::ReadDeviceInformation(*reply.body, &info, &error);
            break;
        }
        case 2:
        case 3: {
            OnvifReplies::ServiceAddresses services;
            if (which == 2)
                OnvifReplies::ReadServices(*reply.body, &services, &error);
            else
                OnvifReplies::ReadCapabilities(*reply.body, &services, &error);
            // Runs even when the reader above returned failure, so it must also cope with a media
            // address that was never filled in.
            OnvifReplies::RebaseOnto(QUrl(QStringLiteral("http://127.0.0.1:8080/onvif/device_service")),
                                     services.media);
            break;
        }
        case 4: {
            QVector<OnvifReplies::VideoProfile> profiles;
            OnvifReplies::ReadProfiles(*reply.body, &profiles, &error);
            // The reader's result is not consulted, so profiles left behind by a failed read must
            // hold no negative numbers either.
            for (const auto &p : profiles)
                Check(p.width >= 0 && p.height >= 0 && p.frameRate >= 0 && p.bitRate >= 0);
            break;
        }
        case 5: {
            OnvifReplies::Subscription subscription;
            if (OnvifReplies::ReadSubscription(*reply.body, &subscription, &error))
                Check(!subscription.address.isEmpty());
            break;
        }
        case 6:
            OnvifReplies::ReadRenew(*reply.body, &a, &b, &error);
            break;
        default: {
            QVector<_MetaDataParam> messages;
            OnvifReplies::ReadPullMessages(*reply.body, 0, &messages, &a, &b, &error);
            // Each flag counts as 0 or 1: a message with none set passes, one with both motion and
            // tamper adds up to 2 and aborts.
            for (const auto &m : messages)
                Check(int(m.bMotion) + int(m.bTamper) + int(m.bDigitalInput) <= 1);
            break;
        }
        }
    } else {
        // A refused reply must hand out no body and must say why.
        Check(reply.body == nullptr && !reply.error.isEmpty());
    }

    // Reached whether or not the bytes were accepted as a reply.
    const OnvifDigest::Challenge digest = OnvifDigest::ChooseDigest(OnvifDigest::ParseChallenges(bytes));
    if (!digest.scheme.isEmpty()) {
        Check(!digest.params.value("nonce").isEmpty());
        Check(OnvifDigest::Authorization(digest, QStringLiteral("admin"), QStringLiteral("pw"), "POST", "/", bytes, 1,
                                         "0a1b2c3d")
                  .startsWith("Digest "));
    }
    return 0;
}
