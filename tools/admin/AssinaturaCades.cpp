/*
 * Signs bytes with the key of a PKCS#12 file, giving a detached CMS signature in DER. The
 * constructor loads the key, certificate and chain once; Assina reuses them for each content, and
 * AssinaturaCom wraps it as a callable. OpenSSL objects are held by Ptr, so they are released when
 * a step throws, and failures become Erro.
 */
#include "AssinaturaCades.h"

#include "settings/Erro.h"

#include <QFile>
#include <memory>
#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace {

template <auto Libera>
struct Liberador {
    template <typename T>
    void operator()(T* p) const { Libera(p); }
};
template <typename T, auto Libera>
using Ptr = std::unique_ptr<T, Liberador<Libera>>;

// Frees the certificates as well as the stack; sk_X509_free would free the stack alone.
void LiberaPilha(STACK_OF(X509)* pilha) { sk_X509_pop_free(pilha, X509_free); }

[[noreturn]] void FalhaOpenSsl(const QString& oQue) {
    char motivo[256] = "";
    // Reports the oldest queued error, usually the root cause, then empties the queue so that a
    // later failure does not show a leftover.
    ERR_error_string_n(ERR_get_error(), motivo, sizeof motivo);
    ERR_clear_error();
    throw Erro(QStringLiteral("%1: %2").arg(oQue, QString::fromUtf8(motivo)));
}

QByteArray LeArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

// signingCertificateV2 (RFC 5035): what makes the CMS signature a CAdES-BES one.
void AcrescentaCertificadoDeAssinatura(CMS_SignerInfo* assinante, X509* certificado) {
    // The attribute carries the SHA-256 hash of the signing certificate and, by the final 1, its
    // issuer and serial number. No chain is passed, so it covers that certificate alone.
    Ptr<ESS_SIGNING_CERT_V2, ESS_SIGNING_CERT_V2_free> atributo(
        OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), certificado, nullptr, 1));
    if (!atributo) FalhaOpenSsl(QStringLiteral("Não foi possível preparar a assinatura CAdES"));
    // Starting from null makes i2d allocate the buffer, which is then ours to free.
    unsigned char* der = nullptr;
    const int tamanho = i2d_ESS_SIGNING_CERT_V2(atributo.get(), &der);
    const bool ok = tamanho > 0 && CMS_signed_add1_attr_by_NID(assinante, NID_id_smime_aa_signingCertificateV2,
                                                               V_ASN1_SEQUENCE, der, tamanho) == 1;
    // Freed before the result is tested, since the throw would skip it; OpenSSL keeps its own copy
    // of the attribute.
    OPENSSL_free(der);
    if (!ok) FalhaOpenSsl(QStringLiteral("Não foi possível preparar a assinatura CAdES"));
}

}  // namespace

struct CertificadoCades::Chaves {
    Ptr<EVP_PKEY, EVP_PKEY_free> chave;
    Ptr<X509, X509_free> certificado;
    Ptr<STACK_OF(X509), LiberaPilha> cadeia;
};

CertificadoCades::CertificadoCades(const QString& certificadoP12, const char* senha) : chaves_(std::make_unique<Chaves>()) {
    const QByteArray p12Bytes = LeArquivo(certificadoP12);
    // d2i_PKCS12 moves the pointer it is given, so it gets a cursor of its own.
    const unsigned char* cursor = reinterpret_cast<const unsigned char*>(p12Bytes.constData());
    Ptr<PKCS12, PKCS12_free> p12(d2i_PKCS12(nullptr, &cursor, p12Bytes.size()));
    if (!p12) FalhaOpenSsl(QStringLiteral("O arquivo \"%1\" não é um certificado PKCS#12").arg(certificadoP12));
    EVP_PKEY* chaveBruta = nullptr;
    X509* certificadoBruto = nullptr;
    STACK_OF(X509)* cadeiaBruta = nullptr;
    if (PKCS12_parse(p12.get(), senha, &chaveBruta, &certificadoBruto, &cadeiaBruta) != 1)
        FalhaOpenSsl(QStringLiteral("Não foi possível abrir o certificado \"%1\" (senha errada?)").arg(certificadoP12));
    chaves_->chave.reset(chaveBruta);
    chaves_->certificado.reset(certificadoBruto);
    chaves_->cadeia.reset(cadeiaBruta);
    // PKCS12_parse also succeeds on a file that lacks the key or the certificate, leaving that
    // pointer null.
    if (!chaves_->chave || !chaves_->certificado)
        throw Erro(QStringLiteral("O certificado \"%1\" não traz chave e certificado.").arg(certificadoP12));
}

// Defaulted here, where Chaves is complete and can be destroyed.
CertificadoCades::~CertificadoCades() = default;

QByteArray CertificadoCades::Assina(const QByteArray& conteudo) const {
    // CMS_PARTIAL leaves the structure open until CMS_final, so the signer and its attribute can
    // still be added. CMS_DETACHED keeps the content out of the signature, and CMS_BINARY stops
    // line endings from being converted, which would change the bytes signed.
    constexpr unsigned int Opcoes = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL;
    Ptr<CMS_ContentInfo, CMS_ContentInfo_free> cms(CMS_sign(nullptr, nullptr, chaves_->cadeia.get(), nullptr, Opcoes));
    if (!cms) FalhaOpenSsl(QStringLiteral("Não foi possível assinar"));
    CMS_SignerInfo* assinante =
        CMS_add1_signer(cms.get(), chaves_->certificado.get(), chaves_->chave.get(), EVP_sha256(), CMS_BINARY);
    if (!assinante) FalhaOpenSsl(QStringLiteral("Não foi possível assinar"));
    // Must come before CMS_final: the signed attributes are part of what the signature covers.
    AcrescentaCertificadoDeAssinatura(assinante, chaves_->certificado.get());
    // This BIO reads conteudo in place, without a copy.
    Ptr<BIO, BIO_free> entrada(BIO_new_mem_buf(conteudo.constData(), static_cast<int>(conteudo.size())));
    if (CMS_final(cms.get(), entrada.get(), nullptr, CMS_DETACHED | CMS_BINARY) != 1)
        FalhaOpenSsl(QStringLiteral("Não foi possível assinar"));
    Ptr<BIO, BIO_free> saida(BIO_new(BIO_s_mem()));
    if (i2d_CMS_bio(saida.get(), cms.get()) != 1) FalhaOpenSsl(QStringLiteral("Não foi possível gravar a assinatura"));
    char* dados = nullptr;
    const long tamanho = BIO_get_mem_data(saida.get(), &dados);
    // dados points into saida's memory, so the bytes are copied before saida is freed.
    return QByteArray(dados, static_cast<qsizetype>(tamanho));
}

AssinaturaAfd AssinaturaCom(const CertificadoCades* certificado) {
    // The callable keeps only the pointer, so the certificate must outlive it. Null gives a
    // default AssinaturaAfd, with no certificate behind it.
    if (!certificado) return {};
    return [certificado](const QByteArray& conteudo) { return certificado->Assina(conteudo); };
}
