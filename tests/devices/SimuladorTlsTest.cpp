#include "tests/devices/DispositivosDePrueba.h"

#include <gmock/gmock.h>
#include <openssl/pem.h>
#include <tuple>

namespace ovanta {
namespace {

using namespace pruebas;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr std::uint16_t rele = 49'731;

/// The data under a key of an XML property list.
std::string datos(const std::string &xml, const std::string &clave)
{
    const std::string codificado = valorEnXml(xml, clave);
    std::string limpio;
    for (const char letra : codificado)
        if (!std::isspace(static_cast<unsigned char>(letra))) limpio += letra;
    std::string bytes(limpio.size() / 4 * 3, '\0');
    EVP_DecodeBlock(reinterpret_cast<unsigned char *>(bytes.data()),
                    reinterpret_cast<const unsigned char *>(limpio.data()), static_cast<int>(limpio.size()));
    while (limpio.ends_with('=')) {
        limpio.pop_back();
        bytes.pop_back();
    }
    return bytes;
}

std::string registroDe(DispositivoSimulado &dispositivo, const std::string &clave)
{
    return datos(dispositivo.emparejamiento().registro(), clave);
}

ClienteTls::Identidad identidadDe(DispositivoSimulado &dispositivo)
{
    return {registroDe(dispositivo, "HostCertificate"), registroDe(dispositivo, "HostPrivateKey")};
}

std::string derDelPem(const std::string &pem)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio{
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free};
    const std::unique_ptr<X509, decltype(&X509_free)> certificado{
        PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), &X509_free};
    std::string der(static_cast<std::size_t>(i2d_X509(certificado.get(), nullptr)), '\0');
    auto *destino = reinterpret_cast<unsigned char *>(der.data());
    i2d_X509(certificado.get(), &destino);
    return der;
}

/// Whether the battery can be read over TLS from the relay of a device.
void comprobarLectura(const std::shared_ptr<DispositivoSimulado> &quien, const std::string &version)
{
    const Puerto puerto(quien, rele);
    const ClienteTls tls(puerto.cliente, identidadDe(*quien));
    ASSERT_TRUE(tls.negociado()) << version;
    EXPECT_EQ(tls.version(), version);
    EXPECT_EQ(tls.der(), derDelPem(registroDe(*quien, "DeviceCertificate")));
    tls.escribirMarco(peticion("IORegistry", texto("EntryName", "AppleSmartBattery")));
    EXPECT_EQ(valorEnXml(tls.leerMarco(), "DesignCapacity"), "3279");
}

TEST(SimuladorTls, speaksEachVersionWithEachKindOfKey)
{
    const std::vector<std::pair<VersionTls, std::string>> versiones{
        {VersionTls::tls10, "TLSv1"}, {VersionTls::tls12, "TLSv1.2"}, {VersionTls::tls13, "TLSv1.3"}};
    for (const auto &[version, nombre] : versiones)
        for (const TipoDeClave tipo :
             {TipoDeClave::rsa1024, TipoDeClave::rsa2048, TipoDeClave::rsa4096, TipoDeClave::p256})
            comprobarLectura(dispositivo([&](OpcionesDispositivo &opciones) {
                                 opciones.tls = version;
                                 opciones.claveDelDispositivo = tipo;
                                 // A long key takes seconds to make: one is enough.
                                 if (tipo != TipoDeClave::rsa4096) opciones.claveDelMac = tipo;
                             }),
                             nombre);
}

TEST(SimuladorTls, mayHaveACertificateThatIsExpiredOrItsOwnSigner)
{
    comprobarLectura(dispositivo([](OpcionesDispositivo &opciones) { opciones.certificadoCaducado = true; }),
                     "TLSv1.2");
    comprobarLectura(
        dispositivo([](OpcionesDispositivo &opciones) { opciones.certificadoAutofirmado = true; }),
        "TLSv1.2");
}

TEST(SimuladorTls, showsACertificateThatDiffersByOneByteAndKeepsItsKey)
{
    const auto quien = dispositivo([](OpcionesDispositivo &opciones) {
        opciones.certificadoMostrado = CertificadoMostrado::conUnByteDistinto;
    });
    const Puerto puerto(quien, rele);
    const ClienteTls tls(puerto.cliente, identidadDe(*quien));
    ASSERT_TRUE(tls.negociado());
    const std::string mostrado = tls.der();
    const std::string registrado = derDelPem(registroDe(*quien, "DeviceCertificate"));
    ASSERT_EQ(mostrado.size(), registrado.size());
    int distintos = 0;
    for (std::size_t i = 0; i < mostrado.size(); ++i)
        distintos += mostrado[i] != registrado[i];
    EXPECT_EQ(distintos, 1);
}

TEST(SimuladorTls, letsNobodyInWithoutTheCertificateOfThePairing)
{
    for (const VersionTls version : {VersionTls::tls12, VersionTls::tls13}) {
        const auto quien = dispositivo([&](OpcionesDispositivo &opciones) { opciones.tls = version; });
        const auto otro = dispositivo();
        const std::vector<ClienteTls::Identidad> casos{{}, identidadDe(*otro)};
        for (const ClienteTls::Identidad &identidad : casos) {
            const Puerto puerto(quien, rele);
            // In TLS 1.3 the client is done before it hears of the refusal.
            const ClienteTls tls(puerto.cliente, identidad);
            tls.escribirMarco(peticion("IORegistry", texto("EntryName", "AppleSmartBattery")));
            EXPECT_EQ(tls.leerMarco(), "");
        }
        EXPECT_THAT(quien->diario().lineas(), ElementsAre("relé TLS fallido", "relé TLS fallido"));
    }
}

TEST(SimuladorTls, mayRefuseTheHandshakeInEachWay)
{
    for (const AlNegociar como : {AlNegociar::cierra, AlNegociar::alerta, AlNegociar::basura}) {
        const auto quien =
            dispositivo([&](OpcionesDispositivo &opciones) { opciones.alNegociarServicio = como; });
        const Puerto puerto(quien, rele);
        EXPECT_FALSE(ClienteTls(puerto.cliente, identidadDe(*quien)).negociado());
    }
}

TEST(SimuladorTls, encryptsTheSessionOnTheSameSocket)
{
    const auto quien = dispositivo();
    const Puerto puerto(quien, DispositivoSimulado::puertoLockdown);
    EXPECT_EQ(valorEnXml(preguntar(puerto.cliente, abrirSesion(*quien)), "EnableSessionSSL"), "true");
    const ClienteTls tls(puerto.cliente, identidadDe(*quien));
    ASSERT_TRUE(tls.negociado());
    EXPECT_EQ(valorEnXml(preguntar(tls, peticion("GetValue")), "DeviceName"), "iPhone de Ana");
    EXPECT_THAT(quien->diario().lineas(),
                ElementsAre("lockdown StartSession (yo)", "lockdown TLS", "lockdown GetValue (yo)"));
}

TEST(SimuladorTls, endsWhileAHandshakeHangs)
{
    for (const AlNegociar como : {AlNegociar::acepta, AlNegociar::calla}) {
        const auto quien =
            dispositivo([&](OpcionesDispositivo &opciones) { opciones.alNegociarSesion = como; });
        {
            const Puerto puerto(quien, DispositivoSimulado::puertoLockdown);
            EXPECT_NE(preguntar(puerto.cliente, abrirSesion(*quien)), "");
            puerto.cliente.escribir("\x16\x03\x01");
        }
        EXPECT_EQ(quien->diario().lineas().back(), "lockdown TLS fallido");
    }
}

TEST(SimuladorEmparejamiento, makesARecordAsTheOptionsSay)
{
    const auto pem = [](auto ajustar, const std::string &clave) {
        return registroDe(*dispositivo(ajustar), clave);
    };
    const auto tal = [](OpcionesDispositivo &opciones) { opciones.claveDelMac = TipoDeClave::rsa2048; };
    EXPECT_THAT(pem(tal, "HostPrivateKey"), StartsWith("-----BEGIN PRIVATE KEY-----\n"));
    EXPECT_THAT(pem(tal, "HostCertificate"), StartsWith("-----BEGIN CERTIFICATE-----\n"));
    EXPECT_THAT(pem([](auto &opciones) { opciones.pemConRetornos = true; }, "DeviceCertificate"),
                StartsWith("-----BEGIN CERTIFICATE-----\r\n"));
    EXPECT_THAT(pem(
                    [](OpcionesDispositivo &opciones) {
                        opciones.claveDelMac = TipoDeClave::rsa2048;
                        opciones.clavePkcs8 = false;
                    },
                    "HostPrivateKey"),
                StartsWith("-----BEGIN RSA PRIVATE KEY-----\n"));
    const auto sin = dispositivo([](auto &opciones) { opciones.clavesAusentes = {"HostID"}; });
    EXPECT_THAT(sin->emparejamiento().registro(), Not(HasSubstr("<key>HostID")));
    const auto roto = dispositivo([](auto &opciones) { opciones.registroIlegible = true; });
    EXPECT_THAT(roto->emparejamiento().registro(), Not(HasSubstr("<plist")));
}

} // namespace
} // namespace ovanta
