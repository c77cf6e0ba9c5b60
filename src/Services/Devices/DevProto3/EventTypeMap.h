#pragma once

// Event-type numbers between the plug-in interface and the RZT protocol. Requests carry RZT
// events as single bits (so a search ORs them into one mask); found events come back as small
// type numbers: the two directions use different numberings and are not inverses. Values
// outside the tables pass through (ordinary events) or map to -1 / 0 (VA events).
unsigned int Doroze2RztEventType(unsigned int type);
unsigned int Rzt2DorozeEventType(unsigned int type);
int Doroze2RztVAEventType(unsigned int type);
int Rzt2DorozeVAEventType(unsigned int type);

// A uniform value in [low, high], from a generator seeded afresh from /dev/urandom on every
// call; the digest logins draw their nonce letters with it. Throws std::exception when the
// random source cannot be opened.
int getRandomNumber(int low, int high);
