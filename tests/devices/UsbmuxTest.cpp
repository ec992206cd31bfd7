#include "devices/Usbmux.h"

#include "tests/devices/TelefonoDePrueba.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace ovanta;
using namespace ovanta::pruebas;
using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

const Usbmux::Dispositivo porCable{.id = 7, .udid = "00008110-1", .porRed = false};
const Plazo sobrado{24h};

struct UsbmuxTest : testing::Test
{
    TelefonoDePrueba telefono;
    ConexionesEnMemoria conexiones;

    UsbmuxTest()
    {
        conexiones.usbmuxd = [this] { return telefono.extremo(); };
    }

    std::expected<LecturaBateriaIOS, ErrorIOS> leer(const Usbmux::Dispositivo &dispositivo = porCable)
    {
        return Usbmux::leer(conexiones, dispositivo, sobrado);
    }
    /// The reading where this one reply is another; without a value the connection closes instead.
    std::expected<LecturaBateriaIOS, ErrorIOS> leerCon(const char *clave, std::optional<ValorPlist> respuesta)
    {
        telefono.respuestas[clave] = std::move(respuesta);
        return leer();
    }
    std::string fallo(const char *clave, std::optional<ValorPlist> respuesta)
    {
        const auto leida = leerCon(clave, std::move(respuesta));
        return leida ? "" : leida.error().errorDescription();
    }
};

const DiccionarioPlist conError{{"Error", "PasswordProtected"}};
const std::string noAbrio = "El dispositivo no abrió el servicio de diagnóstico.";

} // namespace

TEST_F(UsbmuxTest, aReadingTakesTheseRequestsInThisOrder)
{
    ASSERT_TRUE(leer());
    EXPECT_THAT(telefono.pedidos, ElementsAre("ReadPairRecord", "Connect", "StartSession", "GetValue",
                                              "GetValue com.apple.mobile.battery", "StartService", "Connect",
                                              "IORegistry", "Goodbye", "StopSession"));
    EXPECT_THAT(telefono.puertos, ElementsAre(32498, 0x3412));
    EXPECT_EQ(conexiones.reglas.abiertos, 0);
}

TEST_F(UsbmuxTest, eachRequestCarriesExactlyTheseKeys)
{
    ASSERT_TRUE(leer());
    const auto deUsbmuxd = [](DiccionarioPlist claves) {
        claves.poner("ClientVersionString", "Ovanta");
        claves.poner("ProgName", "Ovanta");
        return claves;
    };
    const DiccionarioPlist conectar{{"MessageType", "Connect"}, {"DeviceID", 7}};
    DiccionarioPlist primero = conectar, segundo = conectar;
    primero.poner("PortNumber", 32498);
    segundo.poner("PortNumber", 0x3412);
    EXPECT_THAT(
        telefono.mensajes,
        ElementsAre(
            deUsbmuxd({{"MessageType", "ReadPairRecord"}, {"PairRecordID", "00008110-1"}}),
            deUsbmuxd(primero),
            DiccionarioPlist{{"Label", "Ovanta"},
                             {"Request", "StartSession"},
                             {"HostID", "ANFITRION"},
                             {"SystemBUID", "BUID"}},
            DiccionarioPlist{{"Label", "Ovanta"}, {"Request", "GetValue"}},
            DiccionarioPlist{
                {"Label", "Ovanta"}, {"Request", "GetValue"}, {"Domain", "com.apple.mobile.battery"}},
            DiccionarioPlist{{"Label", "Ovanta"},
                             {"Request", "StartService"},
                             {"Service", "com.apple.mobile.diagnostics_relay"}},
            deUsbmuxd(segundo),
            DiccionarioPlist{
                {"Label", "Ovanta"}, {"Request", "IORegistry"}, {"EntryName", "AppleSmartBattery"}},
            DiccionarioPlist{{"Label", "Ovanta"}, {"Request", "Goodbye"}},
            DiccionarioPlist{{"Label", "Ovanta"}, {"Request", "StopSession"}, {"SessionID", "SESION"}}));
}

TEST_F(UsbmuxTest, aReadingIsFilledFieldByField)
{
    LecturaBateriaIOS esperada;
    esperada.nombre = "iPhone de Ana";
    esperada.modelo = "iPhone14,2";
    esperada.clase = "iPhone";
    esperada.version = "17.5.1";
    esperada.transporte = "cable";
    esperada.registro = telefono.registro;
    esperada.porcentaje = 81;
    esperada.cargando = true;
    EXPECT_EQ(leer(), esperada);
    esperada.transporte = "Wi-Fi";
    EXPECT_EQ(leer({.id = 7, .udid = "u", .porRed = true}), esperada);
}

TEST_F(UsbmuxTest, repliesInPiecesOfAnySizeGiveTheSameReading)
{
    const auto entera = leer();
    ASSERT_TRUE(entera);
    for (std::size_t trozo = 1; trozo <= 40; ++trozo) {
        conexiones.reglas.trozo = trozo;
        EXPECT_EQ(leer(), entera) << trozo;
    }
}

TEST_F(UsbmuxTest, aDeviceThatClosesAfterAnyByteEndsTheReadingOnceTheFiguresAreMissing)
{
    ASSERT_TRUE(leer());
    const std::size_t total = conexiones.reglas.dados;
    const std::size_t sinDespedida =
        total - 4 - escribirPlistXml(*telefono.respuestas["StopSession"]).value().size();
    for (std::size_t corte = 0; corte < total; ++corte) {
        conexiones.reglas.quedan = corte;
        const auto leida = leer();
        EXPECT_EQ(leida.has_value(), corte >= sinDespedida) << corte;
        if (!leida)
            EXPECT_EQ(leida.error().errorDescription(), "Conexión: el dispositivo cerró la conexión")
                << corte;
        EXPECT_EQ(conexiones.reglas.abiertos, 0);
    }
}

TEST_F(UsbmuxTest, aPeerThatClosesInsteadOfAnyAnswerIsTold)
{
    for (const char *paso : {"ReadPairRecord", "Connect", "StartSession", "GetValue",
                             "GetValue com.apple.mobile.battery", "StartService", "IORegistry"}) {
        TelefonoDePrueba otro;
        std::swap(telefono, otro);
        EXPECT_EQ(fallo(paso, std::nullopt), "Conexión: el dispositivo cerró la conexión") << paso;
    }
}

TEST_F(UsbmuxTest, usbmuxdOutOfReachIsTold)
{
    conexiones.usbmuxd = nullptr;
    EXPECT_EQ(Usbmux::conectados(conexiones, sobrado).error().errorDescription(),
              "Conexión: usbmuxd no responde");
    EXPECT_EQ(leer().error().errorDescription(), "Conexión: usbmuxd no responde");
}

TEST_F(UsbmuxTest, devicesAreListedInTheOrderOfUsbmuxd)
{
    const auto uno = [](int id, const char *serie, const char *tipo) {
        return DiccionarioPlist{
            {"DeviceID", id},
            {"Properties", DiccionarioPlist{{"SerialNumber", serie}, {"ConnectionType", tipo}}}};
    };
    telefono.respuestas["ListDevices"] =
        DiccionarioPlist{{"DeviceList", ListaPlist{uno(9, "z", "USB"), uno(2, "a", "Network")}}};
    EXPECT_THAT(*Usbmux::conectados(conexiones, sobrado),
                ElementsAre(Usbmux::Dispositivo{9, "z", false}, Usbmux::Dispositivo{2, "a", true}));
    EXPECT_THAT(telefono.mensajes, ElementsAre(DiccionarioPlist{{"MessageType", "ListDevices"},
                                                                {"ClientVersionString", "Ovanta"},
                                                                {"ProgName", "Ovanta"}}));
}

TEST_F(UsbmuxTest, aListWithoutDeviceListIsEmptyAndNoError)
{
    telefono.respuestas["ListDevices"] = DiccionarioPlist{{"Number", 0}};
    EXPECT_THAT(*Usbmux::conectados(conexiones, sobrado), IsEmpty());
}

TEST_F(UsbmuxTest, aRefusedConnectIsTold)
{
    for (const ValorPlist &respuesta :
         {ValorPlist(DiccionarioPlist{{"Number", 3}}), ValorPlist(DiccionarioPlist{}),
          ValorPlist(DiccionarioPlist{{"Number", "0"}}), ValorPlist(DiccionarioPlist{{"Number", -1}})})
        EXPECT_EQ(fallo("Connect", respuesta), "usbmuxd rechazó la conexión al dispositivo");
    EXPECT_EQ(fallo("Connect", ListaPlist{}), "respuesta de usbmuxd ilegible");
}

TEST_F(UsbmuxTest, aDeviceWithoutTrustIsTold)
{
    EXPECT_EQ(fallo("ReadPairRecord", DiccionarioPlist{{"Number", 2}}),
              "Este dispositivo no confía en el Mac. Desbloquéalo y acepta «Confiar en este ordenador».");
    EXPECT_THAT(telefono.pedidos, ElementsAre("ReadPairRecord"));
}

TEST_F(UsbmuxTest, anUnreadablePairEndsTheReading)
{
    telefono.emparejamiento.poner("HostPrivateKey", DatosPlist{"-----BEGIN PRIVATE KEY-----\nAAAA\n"});
    EXPECT_EQ(leer().error().errorDescription(), "emparejamiento con certificados ilegibles");
    EXPECT_THAT(telefono.pedidos, ElementsAre("ReadPairRecord"));
}

TEST_F(UsbmuxTest, anErrorOfLockdownIsToldWithItsRequest)
{
    EXPECT_EQ(fallo("StartService", conError), "StartService: PasswordProtected");
    EXPECT_EQ(fallo("GetValue", conError), "GetValue: PasswordProtected");
    EXPECT_EQ(fallo("StartSession", DiccionarioPlist{{"Error", "InvalidHostID"}}),
              "StartSession: InvalidHostID");
}

TEST_F(UsbmuxTest, aDeviceWithoutBatteryValuesStillGivesAReading)
{
    for (const ValorPlist &valor :
         {ValorPlist(DiccionarioPlist{{"Value", DiccionarioPlist{}}}), ValorPlist(DiccionarioPlist{}),
          ValorPlist(DiccionarioPlist{{"Value", "texto"}}),
          ValorPlist(DiccionarioPlist{
              {"Value", DiccionarioPlist{{"BatteryCurrentCapacity", "81"}, {"BatteryIsCharging", "sí"}}}})}) {
        const auto leida = leerCon("GetValue com.apple.mobile.battery", valor);
        ASSERT_TRUE(leida);
        EXPECT_EQ(leida->porcentaje, std::nullopt);
        EXPECT_EQ(leida->cargando, std::nullopt);
        EXPECT_EQ(leida->registro, telefono.registro);
    }
}

TEST_F(UsbmuxTest, aBatteryDomainThatReturnsAnErrorDoesNotStopTheReading)
{
    const auto leida = leerCon("GetValue com.apple.mobile.battery", conError);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->porcentaje, std::nullopt);
    EXPECT_EQ(leida->nombre, "iPhone de Ana");
}

TEST_F(UsbmuxTest, deviceInformationOfAnotherTypeCountsAsAbsent)
{
    const auto leida = leerCon(
        "GetValue", DiccionarioPlist{{"Value", DiccionarioPlist{{"DeviceName", 7}, {"ProductType", "x"}}}});
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->nombre, std::nullopt);
    EXPECT_EQ(leida->modelo, "x");
    EXPECT_EQ(leida->version, std::nullopt);
    EXPECT_TRUE(leerCon("GetValue", DiccionarioPlist{{"Value", "nada"}}));
    EXPECT_TRUE(leerCon("GetValue", DiccionarioPlist{}));
}

TEST_F(UsbmuxTest, aServiceWithoutAPortIsTold)
{
    for (const ValorPlist &respuesta :
         {ValorPlist(DiccionarioPlist{}), ValorPlist(DiccionarioPlist{{"Port", "4660"}}),
          ValorPlist(DiccionarioPlist{{"Port", 70000}}), ValorPlist(DiccionarioPlist{{"Port", -1}}),
          ValorPlist(DiccionarioPlist{{"Port", 4660.5}})})
        EXPECT_EQ(fallo("StartService", respuesta), noAbrio);
    EXPECT_TRUE(leerCon("StartService", DiccionarioPlist{{"Port", 65535}}));
    EXPECT_EQ(telefono.puertos.back(), 0xFFFF);
}

TEST_F(UsbmuxTest, aRelayWithoutARegistryTellsItsStatus)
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

TEST_F(UsbmuxTest, theRelayIsNotAskedThroughARequestThatMindsErrors)
{
    EXPECT_EQ(fallo("IORegistry", DiccionarioPlist{{"Error", "x"}, {"Status", "UnknownRequest"}}),
              "El dispositivo no comparte los datos de la batería (UnknownRequest).");
    EXPECT_EQ(telefono.pedidos.back(), "Goodbye");
}

TEST_F(UsbmuxTest, aFailedFarewellLeavesTheReadingValid)
{
    EXPECT_TRUE(leerCon("StopSession", conError));
    EXPECT_TRUE(leerCon("StopSession", std::nullopt));
    EXPECT_TRUE(leerCon("Goodbye", std::nullopt));
}

TEST_F(UsbmuxTest, aSessionWithoutAnIdIsStoppedWithTheEmptyText)
{
    ASSERT_TRUE(leerCon("StartSession", DiccionarioPlist{}));
    EXPECT_EQ(*telefono.mensajes.back().valor<std::string>("SessionID"), "");
}

TEST_F(UsbmuxTest, everyMessageToUsbmuxdStartsWithTheSameHeader)
{
    ASSERT_TRUE(leer());
    std::vector<std::string> resto;
    for (const std::string &cabecera : telefono.cabeceras)
        resto.push_back(cabecera.substr(4));
    EXPECT_THAT(resto, Each(std::string("\1\0\0\0\x8\0\0\0\1\0\0\0", 12)));
    EXPECT_EQ(resto.size(), 3u);
}

TEST_F(UsbmuxTest, aReadingUnderAPlazoThatIsOverEndsAtOnce)
{
    const Plazo rendido{60s};
    rendido.rendir();
    EXPECT_FALSE(Usbmux::leer(conexiones, porCable, rendido));
    EXPECT_FALSE(Usbmux::conectados(conexiones, Plazo{0s}));
    EXPECT_THAT(telefono.pedidos, IsEmpty());
}
