/*
 * Holds the GLSL text of four vertex and fragment pairs, for surfaces, particles, lines and UI.
 * None of the strings has a #version line, so that line and any variant #defines must be put in
 * front before compiling. Within a pair, data flows from the vertex outputs to fragment inputs of
 * the same name and type, so both sides have to change together.
 */
#include "engine/render/gl/shader_sources.h"

namespace engine::render::shader_sources {

// SKINNED takes precedence over INSTANCED and leaves out uModel, so the bone matrices must carry
// vertices straight to world space. The array size 64 has to match MaxBones, and location 6
// InstanceAttribute. A zero normal becomes straight up, because normalizing it is undefined.
// OUTLINE moves the vertex after the model transform, so its width is in world units.
// vObjectPosition keeps the unposed position, so noise patterns stick to the surface while it
// moves.
const char* const SurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aBoneIndices;
layout(location = 5) in vec4 aBoneWeights;
#ifdef INSTANCED
layout(location = 6) in mat4 aInstanceModel;  // locations 6 to 9
#endif

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
#ifdef SKINNED
uniform mat4 uBones[64];
#endif
#ifdef OUTLINE
uniform float uOutlineWidth;
#endif

out vec3 vWorldPosition;
out vec3 vObjectPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPosition;

void main() {
    vec4 position = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
#ifdef SKINNED
    mat4 skin = aBoneWeights.x * uBones[aBoneIndices.x] + aBoneWeights.y * uBones[aBoneIndices.y] +
                aBoneWeights.z * uBones[aBoneIndices.z] + aBoneWeights.w * uBones[aBoneIndices.w];
    vec4 world = skin * position;
    vec3 worldNormal = mat3(skin) * normal;
#else
#ifdef INSTANCED
    mat4 model = aInstanceModel;
#else
    mat4 model = uModel;
#endif
    vec4 world = model * position;
    vec3 worldNormal = mat3(model) * normal;
#endif
    worldNormal = length(worldNormal) > 0.0 ? normalize(worldNormal) : vec3(0.0, 1.0, 0.0);
#ifdef OUTLINE
    world.xyz += worldNormal * uOutlineWidth;
#endif
    vWorldPosition = world.xyz;
    vObjectPosition = aPosition;
    vNormal = worldNormal;
    vUv = aUv;
    vColor = aColor;
    vShadowPosition = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Shadow() maps -1..1 to 0..1, treats points outside the map as lit and averages nine taps: with 3
// of 9 lit and strength 0.6 the result is 0.6. The small depth offset keeps a surface from
// shadowing itself. With _Dissolve 0.4 and _Dissolve_Step 0.1, noise 0.35 is discarded, 0.45 glows
// and 0.6 stays plain; at 0 the test is skipped, so an intact surface has no glowing spots. FROST
// stretches its step to -0.05..1.05, because the blend reaches 0.05 to either side of the noise.
const char* const SurfaceFragment = R"(
in vec3 vWorldPosition;
in vec3 vObjectPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPosition;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _EmissionColor;
uniform float _Dissolve;
uniform float _Dissolve_Step;
uniform vec4 _DissolveColor;
uniform float _Alpha;
uniform vec4 _RimColor;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec4 uFlatColor;

out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

float Shadow() {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (uShadowStrength <= 0.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0015));
    return mix(1.0, lit / 9.0, uShadowStrength);
}

void main() {
#if defined(OUTLINE) || defined(FLAT)
    fragColor = uFlatColor;
#elif defined(SHADOW_CASTER)
    fragColor = vec4(1.0);
#else
    vec4 base = texture(_MainTex, vUv) * _Color * vColor;
    vec3 emission = _EmissionColor.rgb;
#ifdef DISSOLVE
    if (_Dissolve > 0.0) {
        float n = Noise(vObjectPosition * 6.0) * 0.7 + Noise(vObjectPosition * 17.0) * 0.3;
        if (n < _Dissolve) discard;
        if (n < _Dissolve + _Dissolve_Step) emission += _DissolveColor.rgb * 2.0;
    }
#endif
#ifdef FROST
    // The ice takes the low noise first, so it creeps over the body in patches as the step grows;
    // at 0 there is none and at 1 it covers everything.
    float n = Noise(vObjectPosition * 5.0) * 0.75 + Noise(vObjectPosition * 23.0) * 0.25;
    float cover = smoothstep(n - 0.05, n + 0.05, _Dissolve_Step * 1.1 - 0.05);
    vec3 normal = normalize(vNormal);
    float facing = clamp(dot(normal, normalize(uCameraPosition - vWorldPosition)), 0.0, 1.0);
    float rim = pow(1.0 - facing, 2.5);
    float light = max(dot(normal, -uLightDirection), 0.0);
    vec3 ice = base.rgb * (uAmbient + uLightColor * light) + _RimColor.rgb * rim + emission;
    fragColor = vec4(ice, clamp((base.a + rim * _RimColor.a) * cover * _Alpha, 0.0, 1.0));
#else
#ifdef LIT
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 color = base.rgb * (uAmbient + uLightColor * diffuse * Shadow());
#else
    vec3 color = base.rgb;
#endif
    fragColor = vec4(color + emission, base.a * _Alpha);
#endif
#endif
}
)";

// Positions must already be in world space, since no model matrix is applied.
const char* const ParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uSoftDot on, the texture is not sampled and alpha falls off from the centre: UV (0.5, 0.5)
// keeps full alpha, (0.75, 0.5) half, and the clamp holds the corners, where d is about 1.41, at
// 0.
const char* const ParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float uSoftDot;
out vec4 fragColor;
void main() {
    vec4 c = vColor * _Color;
    if (uSoftDot > 0.5) {
        float d = length(vUv * 2.0 - 1.0);
        c.a *= clamp(1.0 - d, 0.0, 1.0);
    } else {
        c *= texture(_MainTex, vUv);
    }
    fragColor = c;
}
)";

const char* const LineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const LineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Turns pixels into clip space with y growing upwards: on an 800 by 600 screen (0, 0) lands in the
// bottom left corner and (400, 300) in the middle.
const char* const UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is sampled for every quad, so a plain coloured one needs a texture that reads white.
const char* const UiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::render::shader_sources
