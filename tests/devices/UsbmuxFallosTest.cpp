#include "tests/devices/UsbmuxEnMemoria.h"

#include <gmock/gmock.h>

using namespace ovanta;
using namespace ovanta::pruebas;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using UsbmuxFallosTest = UsbmuxEnMemoria;

const std::string noAbrio = "El dispositivo no abrió el servicio de diagnóstico.";

} // namespace

TEST_F(UsbmuxFallosTest, aDeviceThatClosesAfterAnyByteEndsTheReadingOnceTheFiguresAreMissing)
{
    ASSERT_TRUE(leer());
    const std::size_t total = conexiones.reglas.dados;
    const std::size_t sinDespedida =
        total - 4 - escribirPlistXml(*telefono.respuestas["StopSession"]).value().size();
    // Each reading decodes a key, so in the middle not every byte is tried, but each place in a word.
    for (std::size_t corte = 0; corte < total; corte += corte < 300 || corte + 700 > total ? 1 : 7) {
        conexiones.reglas.quedan = corte;
        const auto leida = leer();
        EXPECT_EQ(leida.has_value(), corte >= sinDespedida) << corte;
        if (!leida)
            EXPECT_EQ(leida.error().errorDescription(), "Conexión: el dispositivo cerró la conexión")
                << corte;
        EXPECT_EQ(conexiones.reglas.abiertos, 0);
    }
}

TEST_F(UsbmuxFallosTest, aPeerThatClosesInsteadOfAnyAnswerIsTold)
{
    for (const char *paso : {"ReadPairRecord", "Connect", "StartSession", "GetValue",
                             "GetValue com.apple.mobile.battery", "StartService", "IORegistry"}) {
        TelefonoDePrueba otro;
        std::swap(telefono, otro);
        EXPECT_EQ(fallo(paso, std::nullopt), "Conexión: el dispositivo cerró la conexión") << paso;
    }
}

TEST_F(UsbmuxFallosTest, usbmuxdOutOfReachIsTold)
{
    conexiones.usbmuxd = nullptr;
    EXPECT_EQ(Usbmux::conectados(conexiones, sobrado).error().errorDescription(),
              "Conexión: usbmuxd no responde");
    EXPECT_EQ(leer().error().errorDescription(), "Conexión: usbmuxd no responde");
}

TEST_F(UsbmuxFallosTest, aRefusedConnectIsTold)
{
    for (const ValorPlist &respuesta :
         {ValorPlist(DiccionarioPlist{{"Number", 3}}), ValorPlist(DiccionarioPlist{}),
          ValorPlist(DiccionarioPlist{{"Number", "0"}}), ValorPlist(DiccionarioPlist{{"Number", -1}})})
        EXPECT_EQ(fallo("Connect", respuesta), "usbmuxd rechazó la conexión al dispositivo");
    EXPECT_EQ(fallo("Connect", ListaPlist{}), "respuesta de usbmuxd ilegible");
}

TEST_F(UsbmuxFallosTest, aDeviceWithoutTrustIsTold)
{
    EXPECT_EQ(fallo("ReadPairRecord", DiccionarioPlist{{"Number", 2}}),
              "Este dispositivo no confía en el Mac. Desbloquéalo y acepta «Confiar en este ordenador».");
    EXPECT_THAT(telefono.pedidos, ElementsAre("ReadPairRecord"));
}

TEST_F(UsbmuxFallosTest, anUnreadablePairEndsTheReading)
{
    telefono.emparejamiento.poner("HostPrivateKey", DatosPlist{"-----BEGIN PRIVATE KEY-----\nAAAA\n"});
    EXPECT_EQ(leer().error().errorDescription(), "emparejamiento con certificados ilegibles");
    EXPECT_THAT(telefono.pedidos, ElementsAre("ReadPairRecord"));
}

TEST_F(UsbmuxFallosTest, anErrorOfLockdownIsToldWithItsRequest)
{
    EXPECT_EQ(fallo("StartService", conError), "StartService: PasswordProtected");
    EXPECT_EQ(fallo("GetValue", conError), "GetValue: PasswordProtected");
    EXPECT_EQ(fallo("StartSession", DiccionarioPlist{{"Error", "InvalidHostID"}}),
              "StartSession: InvalidHostID");
}

TEST_F(UsbmuxFallosTest, aServiceWithoutAPortIsTold)
{
    for (const ValorPlist &respuesta :
         {ValorPlist(DiccionarioPlist{}), ValorPlist(DiccionarioPlist{{"Port", "4660"}}),
          ValorPlist(DiccionarioPlist{{"Port", 70000}}), ValorPlist(DiccionarioPlist{{"Port", -1}}),
          ValorPlist(DiccionarioPlist{{"Port", 4660.5}})})
        EXPECT_EQ(fallo("StartService", respuesta), noAbrio);
    EXPECT_TRUE(leerCon("StartService", DiccionarioPlist{{"Port", 65535}}));
    EXPECT_EQ(telefono.puertos.back(), 0xFFFF);
}

TEST_F(UsbmuxFallosTest, aRelayWithoutARegistryTellsItsStatus)
{
    EXPECT_EQ(fallo("IORegistry", DiccionarioPlist{{"Status", "Failure"}}),
              "El dispositivo no comparte los datos de la batería (Failure).");
    EXPECT_EQ(fallo("IORegistry", DiccionarioPlist{{"Status", 5}}),
              "El dispositivo no comparte los datos de la batería (5).");
    EXPECT_EQ(fallo("IORegistry", DiccionarioPlist{}),
              "El dispositivo no comparte los datos de la batería (sin estado).");
    EXPECT_EQ(fallo("IORegistry",
                    DiccionarioPlist{{"Status", "Success"},
                                     {"Diagnostics", DiccionarioPlist{{"IORegistry", DiccionarioPlist{}}}}}),
              "El dispositivo no comparte los datos de la batería (Success).");
    EXPECT_EQ(fallo("IORegistry", DiccionarioPlist{{"Diagnostics", ListaPlist{}}}),
              "El dispositivo no comparte los datos de la batería (sin estado).");
}

TEST_F(UsbmuxFallosTest, theRelayIsNotAskedThroughARequestThatMindsErrors)
{
    EXPECT_EQ(fallo("IORegistry", DiccionarioPlist{{"Error", "x"}, {"Status", "UnknownRequest"}}),
              "El dispositivo no comparte los datos de la batería (UnknownRequest).");
    EXPECT_EQ(telefono.pedidos.back(), "Goodbye");
}

TEST_F(UsbmuxFallosTest, aFailedFarewellLeavesTheReadingValid)
{
    EXPECT_TRUE(leerCon("StopSession", conError));
    EXPECT_TRUE(leerCon("StopSession", std::nullopt));
    EXPECT_TRUE(leerCon("Goodbye", std::nullopt));
}

TEST_F(UsbmuxFallosTest, aReadingUnderAPlazoThatIsOverEndsAtOnce)
{
    const Plazo rendido{60s};
    rendido.rendir();
    EXPECT_FALSE(Usbmux::leer(conexiones, porCable, rendido));
    EXPECT_FALSE(Usbmux::conectados(conexiones, Plazo{0s}));
    EXPECT_THAT(telefono.pedidos, IsEmpty());
}
